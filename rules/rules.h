// Game rules and data: the fixed tables, the party and foe records, the formulas.
#pragma once

// Start values: each table by its Init (the shell's InitTables), Party by the new game and Monsters
// by ClearMonsters; a new global of this folder needs its reset in one of them.

// --- Table sizes ---------------------------------------------------------
constexpr int NumClasses = 8;
constexpr int NumItems = 700;
constexpr int NumSpells = 200;
constexpr int NumMonsterTypes = 50;
constexpr int NumMonsterSlots = 7;  // slot 0 is never used
constexpr int PartySize = 4;
constexpr int NumSpellSlots = 18;

extern const char BlankString[];  // " ": names blank table rows and empty slots

// --- Party ---------------------------------------------------------------
struct PartyMember {
  const char* Name;
  const char* Class;
  int classnum;
  int HP;         // the true value, which every effect changes
  int CurrentHP;  // the shown value, running toward HP in battle; turns, healing and flight read it
  int MaxHP;
  int MP;
  int MaxMP;
  int Magic[NumSpellSlots];
  int Mlv[NumSpellSlots];
  int Mcasts[NumSpellSlots];
  double Energy;
  int AC;
  int DAM;
  int Hit;
  int Evade;
  int EnAdj;
  int Str;
  int Vit;
  int Wis;
  int Cou;
  int Agi;
  int Exp;
  int Level;
  int StatPoints;
  int SkillPoints;
  int RHand;
  int LHand;
  int Head;
  int Torso;
  int Jewelry;
  int Misc;
};

struct CharClass {
  const char* Name;
  double Str;
  double Vit;
  double Wis;
  double Cou;
  double Agi;
};

extern PartyMember Party[PartySize];     // the four members, in party order
extern CharClass Classes[NumClasses];    // starting attributes by class
void InitClasses();

// --- Items ---------------------------------------------------------------
enum ItemSlot { Consumable = 0, SlotRHand = 1, SlotLHand, SlotHead, SlotTorso, SlotJewelry, SlotMisc };
constexpr int NumEquipSlots = 6;

struct Item {
  const char* Name;
  const char* Description;
  const char* Modifiers;
  int Slot;
  int Price;
  int WC;
  int AC;
  int HitAdj;
  int EvadeAdj;
  int EnAdj;
  int HealHP;
  int Poison;
};

extern Item Items[NumItems];  // indexed by item id; 0 is the empty item
void InitItems();
void RecalcEquipment();       // sums each member's six worn items into its totals

// The equipment field of member m for slot 1-6 (RHand..Misc).
int* EquipField(PartyMember& m, int slot);
// The Items row of an id, or the empty row for an id outside the table.
const Item& ItemAt(int id);
// True for a row that holds no item (its description is BlankString).
bool IsEmptyItem(int id);

// --- Spells --------------------------------------------------------------
enum SpellTargetKind { TargetOneAlly = 0, TargetAllAllies = 1, TargetOneFoe = 2 };

struct Spell {
  const char* Name;
  int Target;
  int MPCost;
  int HealMin;
  int HealMax;
  int FireMin;
  int FireMax;
  int LightningMin;
  int LightningMax;
  int IceMin;
  int IceMax;
  int LevelMin;
  int LevelMax;
};

extern Spell Spells[NumSpells];  // indexed by spell id; 0 is no spell
void InitSpells();
const Spell& SpellAt(int id);    // the empty row for an id outside the table

enum SpellEffect { EffectHeal = 0, EffectFire, EffectLightning, EffectIce };
struct SpellRange {
  int Low;
  int High;
};
// Whether the spell has the effect at all (its Max field is above 0).
bool SpellHasEffect(const Spell& s, int effect);
// The effect's bounds at proficiency level L: Min + L*LevelMin to Max + L*LevelMax.
SpellRange SpellEffectRange(const Spell& s, int effect, int level);

// --- Monsters ------------------------------------------------------------
constexpr int DeathAnnounced = -2;  // foe HP once its death has been logged

struct MonsterType {
  const char* Name;
  int HP;
  int Str;
  int Agi;
  int AC;
  int WC;
  int Cou;
  int ExpReward;
  int GoldReward;
};

struct Monster {
  const char* Name;
  int HP;
  int MaxHP;  // 0 marks an empty slot
  int ShownHP;  // the shown value, as a member's CurrentHP
  double Energy;
  int Poison;
  int Str;
  int Agi;
  int AC;
  int WC;
  int Cou;
  int ExpReward;
  int GoldReward;
};

extern MonsterType MonsterTypes[NumMonsterTypes];
extern Monster Monsters[NumMonsterSlots];  // foes [1]..[6]
void InitMonsterTypes();
// A foe slot as an encounter fills it from type t: the type's HP as HP, MaxHP and ShownHP, no poison.
Monster MakeMonster(const MonsterType& t, double energy);
void ClearMonsters();

// --- Formulas ------------------------------------------------------------
int ExpForNextLevel(int level);
double CalcMaxHP(int level, int vit);
double CalcMaxMP(int level, int wis);
double CalcEvade(int agi);
double CourageFactor(int cou);
double RollDamage(int str, int wc, int ac);  // draws rand() twice
// The damage of a hit: RollDamage, a result below 1.0 counting as 0, cut toward zero.
int RollHitDamage(int str, int wc, int ac);
int RollHit();                // the hit roll, 0 to 999; at or below the threshold it misses
int EvadeThreshold(int agi);  // ten times the base evade, cut toward zero
// The damage the status screen tells for Str alone (no weapon, 0 AC): RollDamage's least result,
// and a greatest whose linear factor is 2.5 where the roll reaches 2.59.
struct DamageBounds {
  double Low;
  double High;
};
DamageBounds ShownDamageBounds(int str);
// A battle frame's energy gain from courage divides by a draw of 8 to 12.
constexpr int EnergyDivisorLow = 8;
constexpr int EnergyDivisorHigh = 12;
double RollEnergyGain(int cou);  // draws rand() once
// Forty frames of that gain at a fixed divisor, cut toward zero: the status screen's energy/sec.
int EnergyPerSecond(int cou, int divisor);
// The two int-range caps: a double cut toward zero into an int, and a wide sum taken into an int.
// Beyond the int range (only values from an edited save get there) each stops at the range's end.
int CutToInt(double v);
int ClampToInt(long long v);

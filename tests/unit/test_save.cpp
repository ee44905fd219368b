// The save slot: the file's text, round trips, hand-edited and damaged files, failed writes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// A save is written here first and renamed over the slot.
const char* const TempName = "1.cfg.tmp";

// Binary mode keeps carriage returns and NUL bytes as they are. A file that can't be opened gives
// an empty string, so a caller that must tell a missing file from an empty one also needs Exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. It follows a link and reports no error; the stream is flushed and
// closed when it goes out of scope.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// stat follows links, so a link to a regular file counts as a file here.
bool IsFile(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// lstat looks at the name itself, so a link that points nowhere still exists. That is what the
// checks for a leftover temporary name need.
bool Exists(const char* path) {
  struct stat st;
  return lstat(path, &st) == 0;
}

// The non-empty lines of a text, in order.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) lines.push_back(l);
  return lines;
}

// A function and not a constant, because makecol gives a value for the colour depth in use when it
// is called.
int White() { return makecol(255, 255, 255); }

// The member's int fields as the file names them, from classnum to Misc.
struct Field {
  const char* Key;
  // A pointer to a member lets one loop read or set the same field on any member, as p.*f.Ptr.
  int PartyMember::*Ptr;
};
// The order is the order of the keys in the file. The test of the file's text builds its expected
// lines from this list, so a field that is moved in the save code must be moved here too.
const Field IntFields[] = {
    {"classnum", &PartyMember::classnum}, {"HP", &PartyMember::HP},
    {"CurrentHP", &PartyMember::CurrentHP}, {"MaxHP", &PartyMember::MaxHP},
    {"MP", &PartyMember::MP},             {"MaxMP", &PartyMember::MaxMP},
    {"AC", &PartyMember::AC},             {"DAM", &PartyMember::DAM},
    {"Hit", &PartyMember::Hit},           {"Evade", &PartyMember::Evade},
    {"EnAdj", &PartyMember::EnAdj},       {"Str", &PartyMember::Str},
    {"Vit", &PartyMember::Vit},           {"Wis", &PartyMember::Wis},
    {"Cou", &PartyMember::Cou},           {"Agi", &PartyMember::Agi},
    {"Exp", &PartyMember::Exp},           {"Level", &PartyMember::Level},
    {"StatPoints", &PartyMember::StatPoints}, {"SkillPoints", &PartyMember::SkillPoints},
    {"RHand", &PartyMember::RHand},       {"LHand", &PartyMember::LHand},
    {"Head", &PartyMember::Head},         {"Torso", &PartyMember::Torso},
    {"Jewelry", &PartyMember::Jewelry},   {"Misc", &PartyMember::Misc},
};

// Everything a save holds, copied out for comparison.
struct GameState {
  int Gold, X, Y;
  int Bag[InventorySize];
  // Whole members are copied, but Name and Class are pointers, so the copy shares their text.
  PartyMember Members[PartySize];
};

GameState Capture() {
  GameState s{PartyGold, wmx, wmy, {}, {}};
  for (int i = 0; i < InventorySize; i++) s.Bag[i] = Inventory[i];
  for (int m = 0; m < PartySize; m++) s.Members[m] = Party[m];
  return s;
}

// Compares field by field and not as one block, so a failure names the member and the key. Name
// and Class are compared by address, and Energy must match exactly.
void ExpectSameState(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.Gold, b.Gold);
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  for (int i = 0; i < InventorySize; i++) EXPECT_EQ(a.Bag[i], b.Bag[i]) << "inventory row " << i;
  for (int m = 0; m < PartySize; m++) {
    const PartyMember& p = a.Members[m];
    const PartyMember& q = b.Members[m];
    EXPECT_EQ(p.Name, q.Name) << "member " << m;
    EXPECT_EQ(p.Class, q.Class) << "member " << m;
    for (const Field& f : IntFields) EXPECT_EQ(p.*f.Ptr, q.*f.Ptr) << "member " << m << " " << f.Key;
    EXPECT_EQ(p.Energy, q.Energy) << "member " << m;
    for (int j = 0; j < NumSpellSlots; j++) {
      EXPECT_EQ(p.Magic[j], q.Magic[j]) << "member " << m << " Magic" << j;
      EXPECT_EQ(p.Mlv[j], q.Mlv[j]) << "member " << m << " Mlv" << j;
      EXPECT_EQ(p.Mcasts[j], q.Mcasts[j]) << "member " << m << " Mcasts" << j;
    }
  }
}

// Nothing a file held can make a later frame read outside a table or the map.
void ExpectSafeToPlay() {
  EXPECT_TRUE(OnMap(wmx, wmy)) << wmx << "," << wmy;
  for (int id : Inventory) EXPECT_TRUE(id >= 0 && id < NumItems) << id;
  for (PartyMember& p : Party) {
    // EquipField maps each slot number to the member's field, so this loop covers the six worn
    // items without naming them.
    for (int slot = SlotRHand; slot <= SlotMisc; slot++) {
      const int id = *EquipField(p, slot);
      EXPECT_TRUE(id >= 0 && id < NumItems) << id;
    }
    for (int j = 0; j < NumSpellSlots; j++) {
      EXPECT_TRUE(p.Magic[j] >= 0 && p.Magic[j] < NumSpells) << p.Magic[j];
      EXPECT_GE(p.Mlv[j], 0);
      EXPECT_GE(p.Mcasts[j], 0);
    }
    EXPECT_GE(p.HP, 0);
    EXPECT_GE(p.CurrentHP, 0);
    EXPECT_GE(p.MaxHP, 0);
    EXPECT_GE(p.MP, 0);
    EXPECT_GE(p.MaxMP, 0);
    // An energy that is infinite or not a number would pass each range check written as a plain
    // comparison the wrong way round, so it is asked for directly.
    EXPECT_TRUE(std::isfinite(p.Energy));
    EXPECT_TRUE(p.Name && *p.Name);
    EXPECT_TRUE(p.Class && *p.Class);
  }
  // The last two calls put the values to use: the first looks up each worn item and the second
  // draws the party. The first also rewrites the equipment totals, so a caller that wants to
  // compare states must capture them before or after this function, not across it.
  RecalcEquipment();
  DrawPartyPanel();
}

// Edits one value of the slot as a player with a text editor would, through the library.
void EditSave(const char* section, const char* key, const char* value) {
  // Makes the slot the library's current file, changes one key in memory and writes it out. The
  // slot stays the current file afterwards, but the game's own variables are untouched until a
  // LoadGame.
  set_config_file(SaveFileName);
  set_config_string(section, key, value);
  flush_config_file();
}

// The newest message stands in the last log line. The two values after it are what each save or
// load must leave behind, whether it worked or was refused.
void ExpectLastLog(const char* text) {
  EXPECT_EQ(LastLog(), text);
  EXPECT_EQ(LogLines[5].Color, White());
  EXPECT_EQ(LogEnabled, 0);
  EXPECT_EQ(KeyDelay, 10);
}

// Every test runs in a fresh folder of its own: the slot is "1.cfg" in the working folder.
class SaveTest : public GameTest {
 protected:
  // The order matters: the old folder is remembered before the change of folder, or TearDown could
  // not go back. mkdtemp writes the final name into its argument, so that has to be a writable
  // array.
  void SetUp() override {
    GameTest::SetUp();
    OldDir = std::filesystem::current_path();
    char name[] = "/tmp/gravelmoor-save-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    Dir = name;
    ASSERT_EQ(chdir(Dir.c_str()), 0);
  }
  // Gives the folder its write permission back first, because a test may have made it read-only
  // and its files could not be removed then. The process leaves the folder before it is deleted.
  void TearDown() override {
    chmod(Dir.c_str(), 0700);
    ASSERT_EQ(chdir(OldDir.c_str()), 0);
    std::filesystem::remove_all(Dir);
    GameTest::TearDown();
  }
  std::string OldDir, Dir;
};

// --- The file's text ----------------------------------------------------------

TEST_F(SaveTest, SaveRightAfterStartWritesEveryKeyInOrder) {
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  // The message must also have been drawn: some white pixel has to lie in the strip of the log
  // where the newest line stands.
  EXPECT_TRUE(AnyPixel(MessageLog, 10, 100, 540, 119, Rgb(255, 255, 255)));

  std::vector<std::string> want = {"[Globals]", "PartyGold = 0", "wmx = 13", "wmy = 8"};
  const int bag[InventorySize] = {104, 102, 104, 105, 201, 200, 302, 301, 300, 300, 401, 400,
                                  400, 400, 500, 600, 1,   100, 0,   0,   0,   0,   0,   0};
  // Rows are keyed by letter, from A for row 0 to X for row 23.
  for (int i = 0; i < InventorySize; i++) want.push_back(std::string(1, 'A' + i) + " = " + std::to_string(bag[i]));
  const char* names[PartySize] = {"Duro", "Varno", "Mesi", "Tolvar"};
  const char* classes[PartySize] = {"Soldier", "Thief", "Priest", "Wizard"};
  // The spells each member starts with, in slots 0 to 2. The remaining slots are expected to be 0.
  const int spells[PartySize][3] = {{0, 0, 0}, {0, 0, 0}, {1, 2, 3}, {100, 101, 102}};
  for (int m = 0; m < PartySize; m++) {
    const PartyMember& p = Party[m];
    want.push_back("[" + std::to_string(m) + "]");
    want.push_back(std::string("Name = ") + names[m]);
    want.push_back(std::string("Class = ") + classes[m]);
    // Takes the numbers from the party itself, so this part checks the keys, their order and how
    // they are written, not the starting values.
    for (const Field& f : IntFields) want.push_back(std::string(f.Key) + " = " + std::to_string(p.*f.Ptr));
    char energy[32];
    // The energy at the start is a whole number, so its six decimals are zeros.
    std::snprintf(energy, sizeof energy, "Energy = %d.000000", static_cast<int>(p.Energy));
    want.push_back(energy);
    for (int j = 0; j < NumSpellSlots; j++) {
      const std::string n = std::to_string(j);
      want.push_back("Magic" + n + " = " + std::to_string(j < 3 ? spells[m][j] : 0));
      want.push_back("Mlv" + n + " = 0");
      want.push_back("Mcasts" + n + " = 0");
    }
  }
  EXPECT_EQ(Lines(ReadFile(SaveFileName)), want);
  EXPECT_FALSE(Exists(TempName));
  // The slot stays the current configuration after a save.
  EXPECT_EQ(get_config_int("Globals", "wmx", -1), 13);
}

TEST_F(SaveTest, SavingTwiceGivesTheSameFile) {
  SaveGame();
  const std::string once = ReadFile(SaveFileName);
  SaveGame();
  EXPECT_EQ(ReadFile(SaveFileName), once);
  // Each save adds exactly one line to the log.
  EXPECT_EQ(LogCount, 2);
}

TEST_F(SaveTest, HandAddedKeysSectionsAndCommentsSurviveEverySave) {
  WriteFile(SaveFileName,
            "# my notes\n"
            "[Globals]\n"
            "wmy = 1\n"
            "Note = keep me\n"
            "PartyGold = 3\n"
            "[Extra]\n"
            "foo = bar\n");
  PartyGold = 250;
  SaveGame();
  // The second save works on a file the game has already extended, so a key that was added twice
  // or moved would show now.
  PartyGold = 251;
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  const std::vector<std::string> lines = Lines(ReadFile(SaveFileName));
  // Stops the test here if lines are missing, since the checks below index into the list.
  ASSERT_GE(lines.size(), 8u);
  // The keys that were there keep their places with the new values; the game's new keys follow.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
            (std::vector<std::string>{"# my notes", "[Globals]", "wmy = 8", "Note = keep me", "PartyGold = 251"}));
  EXPECT_EQ(lines[5], "wmx = 13");
  EXPECT_EQ(lines[6], "A = 104");
  const auto extra = std::find(lines.begin(), lines.end(), "[Extra]");
  ASSERT_NE(extra, lines.end());
  EXPECT_EQ(*(extra + 1), "foo = bar");
  // The members' sections did not exist, so they come after the last section of the player's own.
  EXPECT_EQ(*(extra + 2), "[0]");
  EXPECT_TRUE(SaveFileHolds(SaveFileName));
}

TEST_F(SaveTest, EnergyIsWrittenAsAFloatWithSixDecimalsAndComesBackAsThatFloat) {
  struct Case {
    double Energy;
    const char* Line;
    double Back;
  };
  const Case cases[] = {
      {100.0, "Energy = 100.000000", 100.0},
      {100.0 / 3, "Energy = 33.333332", 33.33333206176758},
      {-12.5, "Energy = -12.500000", -12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    Party[1].Energy = c.Energy;
    SaveGame();
    const std::vector<std::string> lines = Lines(ReadFile(SaveFileName));
    // The search starts at this member's section, so an equal line of the member before it can't
    // satisfy the check.
    const auto section = std::find(lines.begin(), lines.end(), "[1]");
    ASSERT_NE(section, lines.end());
    EXPECT_NE(std::find(section, lines.end(), c.Line), lines.end());
    // A value that none of the cases use, so the one found afterwards must come from the file.
    Party[1].Energy = 7;
    LoadGame();
    EXPECT_EQ(Party[1].Energy, c.Back);
    // The file holds a float: 100 / 3 is written as 33.333332 and comes back as 33.33333206176758,
    // not as the double that was saved.
    EXPECT_EQ(Party[1].Energy, static_cast<double>(static_cast<float>(c.Energy)));
  }
}

// --- Loading --------------------------------------------------------------------

TEST_F(SaveTest, SaveThenLoadRestoresEveryField) {
  PartyGold = 98765;
  wmx = 40;
  wmy = 21;
  // Gives ids spread over the table that are inside it, such as 37 for row 1 and 151 for row 23,
  // since anything outside would be changed by the load.
  for (int i = 0; i < InventorySize; i++) Inventory[i] = (i * 37) % NumItems;
  for (int m = 0; m < PartySize; m++) {
    PartyMember& p = Party[m];
    int n = 1000 * (m + 1);
    // Each field gets its own number, so a value read under the wrong key shows: member 0 has HP
    // 1001 and CurrentHP 1002, and member 1 has HP 2001. AC, DAM and the other equipment totals
    // get such numbers too, and they must come back as written and not as sums of the worn items.
    for (const Field& f : IntFields) p.*f.Ptr = n++;
    p.classnum = m + 3;
    // The worn items are set again because numbers above 1000 are no item ids, and the load would
    // turn them into 0.
    p.RHand = 104;
    p.LHand = 201;
    p.Head = 302;
    p.Torso = 401;
    p.Jewelry = 500;
    p.Misc = 600;
    // Quarters can be held exactly in a float, so the energy comes back without rounding.
    p.Energy = 12.75 + m;
    for (int j = 0; j < NumSpellSlots; j++) {
      p.Magic[j] = (j * 11 + m) % NumSpells;
      p.Mlv[j] = j + m;
      p.Mcasts[j] = 3 * j + m;
    }
  }
  const GameState saved = Capture();
  SaveGame();

  // Changes the game as far as possible from the saved one, so a field that the load misses keeps
  // a different value.
  ResetGame(7);
  PartyGold = 1;
  wmx = 2;
  wmy = 3;
  for (PartyMember& p : Party) p.Energy = 99;
  const char* name = Party[0].Name;
  LoadGame();
  ExpectLastLog("Game successfully loaded from slot 1.");
  GameState want = saved;
  // Names and class names are written but never read back.
  for (int m = 0; m < PartySize; m++) {
    want.Members[m].Name = Party[m].Name;
    want.Members[m].Class = Party[m].Class;
  }
  ExpectSameState(Capture(), want);
  // The pointer itself must be the same, so the load has not put another text in its place.
  EXPECT_EQ(Party[0].Name, name);
  EXPECT_STREQ(Party[3].Class, "Wizard");
  // The class number comes from the file while the class name stays, so the two can disagree after
  // a load.
  EXPECT_EQ(Party[3].classnum, 6);
}

TEST_F(SaveTest, LoadingTheGamesOwnFileChangesNothing) {
  Party[0].HP = 5;  // odd but in range: below MaxHP
  Party[1].Mlv[4] = 9;
  SaveGame();
  const GameState before = Capture();
  LoadGame();
  ExpectSameState(Capture(), before);
  ExpectLastLog("Game successfully loaded from slot 1.");
}

TEST_F(SaveTest, LoadingWithoutASaveChangesNothing) {
  const GameState before = Capture();
  // Cleared so that the 10 which ExpectLastLog looks for has to be set by this load.
  KeyDelay = 0;
  LogEnabled = 0;
  LoadGame();
  ExpectLastLog("No saved game to load from in slot 1.");
  ExpectSameState(Capture(), before);
  // Looking for a save must not create one.
  EXPECT_FALSE(Exists(SaveFileName));
}

TEST_F(SaveTest, MissingKeysKeepTheirValuesAndMissingInventoryKeysEmptyTheirRows) {
  WriteFile(SaveFileName,
            "[Globals]\n"
            "PartyGold = 55\n"
            "B = 300\n"
            "[2]\n"
            "HP = 7\n"
            "Magic5 = 42\n");
  wmx = 30;
  wmy = 12;
  // The expected state starts as the party that stands now and then takes in what the file names.
  // The inventory is the exception: a row without a key becomes 0, so of its rows only B, which is
  // row 1, holds something.
  GameState want = Capture();
  want.Gold = 55;
  for (int& id : want.Bag) id = 0;
  want.Bag[1] = 300;
  want.Members[2].HP = 7;
  want.Members[2].Magic[5] = 42;
  LoadGame();
  ExpectLastLog("Game successfully loaded from slot 1.");
  ExpectSameState(Capture(), want);
}

TEST_F(SaveTest, AFileWithoutNamesLoadsAndTheNamesStay) {
  WriteFile(SaveFileName,
            "[0]\n"
            "HP = 11\n"
            "[1]\n"
            "Name = Somebody\n"
            "Class = Goofball\n"
            "Level = 4\n");
  LoadGame();
  ExpectLastLog("Game successfully loaded from slot 1.");
  EXPECT_STREQ(Party[0].Name, "Duro");
  EXPECT_STREQ(Party[1].Name, "Varno");
  EXPECT_STREQ(Party[1].Class, "Thief");
  EXPECT_EQ(Party[0].HP, 11);
  EXPECT_EQ(Party[1].Level, 4);
}

TEST_F(SaveTest, HandEditedValuesOutsideTheTablesAndTheMapAreMended) {
  // One edited value and what must be found after the load. Got reads the game when it is called,
  // not when the table is built. The cases come in pairs around the limits: item 699 and spell 199
  // are kept, while 700 and 200 become 0. Positive values above a maximum, such as an HP of 9999,
  // are kept, and so are odd class numbers and a negative gold.
  struct Case {
    const char* Section;
    const char* Key;
    const char* Value;
    std::function<int()> Got;
    int Want;
  };
  // The party stands off the town before loading, so a kept position shows.
  const int beforeX = 20, beforeY = 10;
  const Case cases[] = {
      {"Globals", "A", "700", [] { return Inventory[0]; }, 0},
      {"Globals", "A", "-1", [] { return Inventory[0]; }, 0},
      {"Globals", "X", "2147483647", [] { return Inventory[23]; }, 0},
      {"Globals", "C", "699", [] { return Inventory[2]; }, 699},
      {"Globals", "D", "3", [] { return Inventory[3]; }, 3},
      {"0", "RHand", "700", [] { return Party[0].RHand; }, 0},
      {"1", "Misc", "-5", [] { return Party[1].Misc; }, 0},
      {"2", "Head", "699", [] { return Party[2].Head; }, 699},
      {"3", "Torso", "-2147483648", [] { return Party[3].Torso; }, 0},
      {"2", "Magic4", "200", [] { return Party[2].Magic[4]; }, 0},
      {"3", "Magic0", "-1", [] { return Party[3].Magic[0]; }, 0},
      {"3", "Magic17", "199", [] { return Party[3].Magic[17]; }, 199},
      {"0", "Mlv3", "-1", [] { return Party[0].Mlv[3]; }, 0},
      {"0", "Mlv3", "1000", [] { return Party[0].Mlv[3]; }, 1000},
      {"0", "Mcasts3", "-4", [] { return Party[0].Mcasts[3]; }, 0},
      {"0", "Mcasts3", "40", [] { return Party[0].Mcasts[3]; }, 40},
      {"1", "classnum", "9", [] { return Party[1].classnum; }, 9},
      {"1", "classnum", "-3", [] { return Party[1].classnum; }, -3},
      {"0", "HP", "-3", [] { return Party[0].HP; }, 0},
      {"0", "CurrentHP", "-1", [] { return Party[0].CurrentHP; }, 0},
      {"3", "MaxHP", "-9", [] { return Party[3].MaxHP; }, 0},
      {"0", "HP", "9999", [] { return Party[0].HP; }, 9999},
      {"1", "MP", "-6", [] { return Party[1].MP; }, 0},
      {"2", "MaxMP", "-1", [] { return Party[2].MaxMP; }, 0},
      {"2", "MP", "9999", [] { return Party[2].MP; }, 9999},
      {"Globals", "PartyGold", "-20", [] { return PartyGold; }, -20},
      {"Globals", "wmx", "100", [] { return wmx * 1000 + wmy; }, beforeX * 1000 + beforeY},
      {"Globals", "wmx", "-1", [] { return wmx * 1000 + wmy; }, beforeX * 1000 + beforeY},
      {"Globals", "wmy", "50", [] { return wmx * 1000 + wmy; }, beforeX * 1000 + beforeY},
      {"Globals", "wmy", "-7", [] { return wmx * 1000 + wmy; }, beforeX * 1000 + beforeY},
      {"Globals", "wmx", "99", [] { return wmx * 1000 + wmy; }, 99 * 1000 + 8},
      {"Globals", "wmy", "49", [] { return wmx * 1000 + wmy; }, 13 * 1000 + 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Section) + "/" + c.Key + " = " + c.Value);
    ResetGame();
    // A fresh file for each case, so the edit of an earlier case can't reach this one.
    std::remove(SaveFileName);
    SaveGame();
    EditSave(c.Section, c.Key, c.Value);
    // Moves the party after the save and before the load. A position off the map must leave both
    // coordinates alone: with wmx = 100 the result is 20010, so the valid wmy = 8 in the file is
    // not taken either.
    wmx = beforeX;
    wmy = beforeY;
    LoadGame();
    ExpectLastLog("Game successfully loaded from slot 1.");
    EXPECT_EQ(c.Got(), c.Want);
    ExpectSafeToPlay();
  }
}

TEST_F(SaveTest, EveryEnergyThatLoadsIsSavedAndReadBack) {
  for (double e : {9.9e22, -9.9e22, 1e-10, -0.0}) {
    SCOPED_TRACE(e);
    Party[3].Energy = e;
    SaveGame();
    ExpectLastLog("Game successfully saved in slot 1.");
    LoadGame();
    // The value passes through a float and six decimals, so 1e-10 is written as zero and comes
    // back as zero, while 9.9e22 is still accepted.
    EXPECT_EQ(Party[3].Energy, static_cast<double>(std::stof(std::to_string(static_cast<float>(e)))));
  }
}

TEST_F(SaveTest, AnEnergyThatIsNotANumberOrTooLargeToSaveKeepsTheGauge) {
  // 1e23 and -3e30 would fit in a float but are refused all the same, as is 1e39, which would not
  // fit.
  for (const char* value : {"nan", "inf", "-inf", "1e39", "1e23", "-3e30"}) {
    SCOPED_TRACE(value);
    std::remove(SaveFileName);
    Party[2].Energy = 30;
    SaveGame();
    EditSave("2", "Energy", value);
    // Differs from the 30 that stood when the file was written, so 61 afterwards means that the
    // member's gauge was left alone.
    Party[2].Energy = 61;
    LoadGame();
    EXPECT_EQ(Party[2].Energy, 61);
    // The game must still be able to write a save it accepts after it met such a value.
    SaveGame();
    ExpectLastLog("Game successfully saved in slot 1.");
  }
}

// --- Garbage -----------------------------------------------------------------

// The gauge as a save and a load bring it back: a float written with six decimals.
double EnergyAfterSave(double e) {
  // Narrowed to a float, printed, read and narrowed again, as the file does it. Tests apply this
  // to an expected state before they compare it with a loaded one, because the exact double does
  // not survive.
  return static_cast<double>(static_cast<float>(std::strtod(std::to_string(static_cast<float>(e)).c_str(), nullptr)));
}

// After garbage the game plays on: the load either takes what it can or is refused and changes
// nothing. Either way the next save is taken, and loading it brings back the party as it stood.
// Returns whether the garbage loaded.
bool ExpectGarbageIsSurvived(const std::string& content) {
  WriteFile(SaveFileName, content);
  // Taken before the load, since a refused load has to leave each field as it was.
  const GameState before = Capture();
  LoadGame();
  const bool loaded = LastLog() == "Game successfully loaded from slot 1.";
  if (!loaded) {
    ExpectLastLog("Game could not be loaded from slot 1.");
    ExpectSameState(Capture(), before);
  }
  // Must run before the state is captured for the last comparison, because it recomputes the
  // equipment totals. The save that follows then writes the same totals that are compared at the
  // end.
  ExpectSafeToPlay();
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  EXPECT_TRUE(SaveFileHolds(SaveFileName));
  EXPECT_FALSE(Exists(TempName));
  GameState saved = Capture();
  for (PartyMember& p : saved.Members) p.Energy = EnergyAfterSave(p.Energy);
  LoadGame();
  ExpectLastLog("Game successfully loaded from slot 1.");
  ExpectSameState(Capture(), saved);
  return loaded;
}

TEST_F(SaveTest, AnEmptyFileIsNotLoadedButIsSavedOver) {
  WriteFile(SaveFileName, "");
  const GameState before = Capture();
  LoadGame();
  ExpectLastLog("Game could not be loaded from slot 1.");
  ExpectSameState(Capture(), before);
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  EXPECT_TRUE(SaveFileHolds(SaveFileName));
}

TEST_F(SaveTest, RandomBytesNeverBreakTheGame) {
  // The characters a configuration file is made of, so that random picks often form headers, keys
  // and numbers. The - 1 where it is used leaves out the closing NUL.
  const char alphabet[] = "[]= #\n\r\t0123456789-AaGlobalsHPMagic";
  int loaded = 0;
  for (unsigned seed = 1; seed <= 60; seed++) {
    SCOPED_TRACE(seed);
    ResetGame(seed);
    // Seeds again after the reset, so the bytes depend on the seed alone and a failure can be
    // repeated from the number in its trace.
    std::srand(seed);
    std::string bytes(std::rand() % 3000, '\0');
    // Odd seeds give bytes of any value, even seeds give characters from the alphabet.
    for (char& c : bytes)
      c = seed % 2 ? static_cast<char>(std::rand() % 256) : alphabet[std::rand() % (sizeof alphabet - 1)];
    // Half of the texts hold a section of the game somewhere, and only those load.
    if (seed % 2 == 0) bytes.insert(std::rand() % (bytes.size() + 1), std::string("\n[") + "0123"[(seed / 2) % 4] + "]\n");
    loaded += ExpectGarbageIsSurvived(bytes);
  }
  // The 30 even seeds load and the 30 odd ones are refused. A count, and not just survival, shows
  // that both ways through the load were taken.
  EXPECT_EQ(loaded, 30);
}

TEST_F(SaveTest, BytesThatStallTheLibrarysUtf8ReaderAreReadAsEightBitText) {
  // A stall here ends the run instead of hanging it.
  alarm(20);
  const std::string runaways[] = {"\xFD\x81\xB1\x8E\xAA\x95", "\xFF\xA5\xA5\xA5\xA5\xA5\xA5\xA5",
                                  "\xFE\xBF\xBF\xBF\xBF\xBF\xBF"};
  for (const std::string& runaway : runaways) {
    // The bytes stand between two values that must be read, so the gold before them and the level
    // after them show that the reader got past them.
    ExpectGarbageIsSurvived("[Globals]\nPartyGold = 31\nNote = " + runaway + "\n[0]\nLevel = 3\n");
    EXPECT_EQ(PartyGold, 31);
    EXPECT_EQ(Party[0].Level, 3);
  }
  // Cancels the alarm, which would otherwise end a later test.
  alarm(0);
  // A file in good UTF-8 keeps its text through a save.
  WriteFile(SaveFileName, "# caf\xC3\xA9 \xE2\x82\xAC\n[Globals]\nTown = \xE2\x82\xAC\n");
  SaveGame();
  const std::vector<std::string> lines = Lines(ReadFile(SaveFileName));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
            (std::vector<std::string>{"# caf\xC3\xA9 \xE2\x82\xAC", "[Globals]", "Town = \xE2\x82\xAC"}));
  // The text format is a setting of the whole library, so reading a file as eight-bit text must
  // not leave it changed.
  EXPECT_EQ(get_uformat(), U_UTF8);
}

TEST_F(SaveTest, ALongLineKeepsAllButACharacterThatWouldOverrunTheLibrarysLineBuffer) {
  // The library reads a line into 256 bytes and doubles them when full, but a character of
  // two or more bytes that reaches the end is written past them. Elsewhere accents stay.
  const std::string accent = "\xC3\xA9";
  // 2 + 252 + 2 = 256, so the accent fills the last two bytes of the first buffer.
  const std::string atTheEnd = "# " + std::string(252, 'x') + accent;  // 256 bytes
  // 510 bytes come before the three-byte character, so it starts inside the doubled buffer of 512
  // bytes and ends beyond it.
  const std::string across = "# " + std::string(508, 'y') + "\xE2\x82\xAC" + "z";  // across 512
  std::string inside = "#";
  for (int i = 0; i < 300; i++) inside += accent;
  WriteFile(SaveFileName, "[Globals]\n" + atTheEnd + "\n" + across + "\n" + inside + "\n[0]\nLevel = 3\n");
  LoadGame();
  ExpectLastLog("Game successfully loaded from slot 1.");
  EXPECT_EQ(Party[0].Level, 3);
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  const std::vector<std::string> lines = Lines(ReadFile(SaveFileName));
  ASSERT_GE(lines.size(), 4u);
  // One question mark stands for the whole character, however many bytes it had, and the text
  // round it is kept.
  EXPECT_EQ(lines[1], "# " + std::string(252, 'x') + "?");
  EXPECT_EQ(lines[2], "# " + std::string(508, 'y') + "?z");
  EXPECT_EQ(lines[3], inside);
}

TEST_F(SaveTest, NonNumericValuesLoadWithoutHarm) {
  // Mixes words, a number with letters behind it, a lone sign, an empty value and an unfinished
  // exponent. 0x2BC is 700 in hexadecimal, the first id past the item table. The helper asks only
  // that the results are in range and can be saved and loaded, not which number each text gives.
  ExpectGarbageIsSurvived(
      "[Globals]\nPartyGold = lots\nwmx = east\nwmy = 8x\nA = sword\nB = 12abc\n"
      "[0]\nHP = full\nMaxHP = -\nEnergy = fast\nMagic0 = fire\nMlv0 = --3\nRHand = 0x2BC\n"
      "[1]\nLevel = \nEnergy = 1e\n");
  EXPECT_STREQ(Party[0].Name, "Duro");
}

TEST_F(SaveTest, AHugeFileLoads) {
  std::string big = "[Globals]\nPartyGold = 4321\n[Padding]\n";
  // The padding takes about 739,000 bytes, and the long line after it 262,144, which together stay
  // below the limit of 1,048,576.
  for (int i = 0; i < 15000; i++) big += "k" + std::to_string(i) + " = " + std::string(40, 'x') + "\n";
  big += std::string(1 << 18, 'y');  // one long line without an end
  big += "\n[0]\nLevel = 6\n";
  ASSERT_LT(big.size(), 1u << 20);  // just inside the largest file the game reads
  WriteFile(SaveFileName, big);
  LoadGame();
  ExpectLastLog("Game successfully loaded from slot 1.");
  // The gold stands before the padding and the level after it, so both ends of the file must have
  // been read.
  EXPECT_EQ(PartyGold, 4321);
  EXPECT_EQ(Party[0].Level, 6);
  ExpectSafeToPlay();
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  const std::string after = ReadFile(SaveFileName);
  // The last of the padding keys is still there, so the save carries a large file over and does
  // not cut it.
  EXPECT_NE(after.find("k14999 = " + std::string(40, 'x')), std::string::npos);
}

TEST_F(SaveTest, AFileFarLargerThanAnySaveIsNeitherReadNorReplaced) {
  WriteFile(SaveFileName, "[Globals]\nPartyGold = 9\n");
  // One byte more than the game accepts. Making the file longer this way fills the rest with NUL
  // bytes.
  ASSERT_EQ(truncate(SaveFileName, (1 << 20) + 1), 0);  // sparse: no disk space taken
  const GameState before = Capture();
  LoadGame();
  ExpectLastLog("Game could not be loaded from slot 1.");
  ExpectSameState(Capture(), before);
  // The refused save doesn't hand the file to the library either.
  WriteFile("other.cfg", "[Globals]\nPartyGold = 3\n");
  // Makes another file the current one, so that the 3 read below proves the refused save did not
  // switch the library to the slot.
  set_config_file("other.cfg");
  SaveGame();
  ExpectLastLog("Game could not be saved in slot 1.");
  EXPECT_EQ(get_config_int("Globals", "PartyGold", -1), 3);
  EXPECT_EQ(std::filesystem::file_size(SaveFileName), (1u << 20) + 1);
  EXPECT_FALSE(Exists(TempName));
  // At exactly 1 MiB the same file loads, so the limit itself is still allowed.
  ASSERT_EQ(truncate(SaveFileName, 1 << 20), 0);
  LoadGame();
  ExpectLastLog("Game successfully loaded from slot 1.");
  EXPECT_EQ(PartyGold, 9);
}

TEST_F(SaveTest, EveryFileOfTheSeedCorpusIsSurvived) {
  const std::filesystem::path corpus = GRAVELMOOR_SOURCE_DIR "/tests/fuzz/corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    // Each file meets the starting party, whatever the one before it loaded.
    ResetGame();
    ExpectGarbageIsSurvived(ReadFile(entry.path().string()));
    files++;
  }
  // Without this the test would pass on an empty folder.
  EXPECT_GE(files, 6);
}

// --- Writes that fail -----------------------------------------------------------

// The slot as a previous save left it, with a party that has since changed.
std::string MakeEarlierSave() {
  // The file holds 5 and the party then holds 77, so the value of PartyGold tells whether the
  // earlier or the new save is in the slot.
  PartyGold = 5;
  SaveGame();
  PartyGold = 77;
  return ReadFile(SaveFileName);
}

void ExpectSaveRefused(const std::string& earlier) {
  SaveGame();
  ExpectLastLog("Game could not be saved in slot 1.");
  EXPECT_TRUE(AnyPixel(MessageLog, 10, 100, 540, 119, Rgb(255, 255, 255)));
  // Compares each byte, so a refused save may not even rewrite the file with the same values in
  // another form.
  EXPECT_EQ(ReadFile(SaveFileName), earlier);
}

// Root writes into any folder, so under root the save runs as the user "nobody".
class AsOrdinaryUser {
 public:
  explicit AsOrdinaryUser(bool wanted = true) : Root(wanted && geteuid() == 0) {
    // Changes the effective user alone, so the process can return to root later. When no change is
    // wanted or the process isn't root, nothing happens and Ok stays true.
    if (Root) Ok = seteuid(65534) == 0;
  }
  // Switches back only if the switch was made. The tests rely on this at the end of a block,
  // before they check or remove files as root again.
  ~AsOrdinaryUser() {
    if (Root && Ok) (void)!seteuid(0);
  }
  bool Ok = true;

 private:
  bool Root;
};

TEST_F(SaveTest, AReadOnlyFolderKeepsTheEarlierSave) {
  const std::string earlier = MakeEarlierSave();
  // Without write permission on the folder no new name can be made in it, so the temporary file
  // can't be created.
  ASSERT_EQ(chmod(Dir.c_str(), 0555), 0);
  {
    AsOrdinaryUser user;
    // Leaves the test at once; user's destructor still runs on the way out.
    if (!user.Ok) GTEST_SKIP() << "root could not act as an ordinary user";
    ExpectSaveRefused(earlier);
  }
  EXPECT_FALSE(Exists(TempName));
  // The refused save has to leave the slot as the library's current file, holding the earlier 5
  // and not the party's 77.
  EXPECT_EQ(get_config_int("Globals", "PartyGold", -1), 5);
}

TEST_F(SaveTest, ASlotThatIsAFolderIsNotSavedInto) {
  ASSERT_EQ(mkdir(SaveFileName, 0700), 0);
  SaveGame();
  ExpectLastLog("Game could not be saved in slot 1.");
  EXPECT_FALSE(IsFile(SaveFileName));
  EXPECT_FALSE(Exists(TempName));
  // A folder under the slot's name counts as no save at all, not as a save that failed to load.
  LoadGame();
  ExpectLastLog("No saved game to load from in slot 1.");
}

TEST_F(SaveTest, ATemporaryNameThatIsAFolderKeepsTheEarlierSave) {
  const std::string earlier = MakeEarlierSave();
  ASSERT_EQ(mkdir(TempName, 0700), 0);
  ExpectSaveRefused(earlier);
  // The slot is the current configuration file again, with what it held.
  EXPECT_EQ(get_config_int("Globals", "PartyGold", -1), 5);
  // rmdir succeeds only on an empty folder that still exists, so the refused save has neither
  // removed it nor put anything in it.
  ASSERT_EQ(rmdir(TempName), 0);
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  EXPECT_EQ(get_config_int("Globals", "PartyGold", -1), 77);
}

TEST_F(SaveTest, ALeftoverTemporaryFileOrLinkIsReplacedNotWrittenThrough) {
  WriteFile("notes.txt", "not a save\n");
  // If the save opened the temporary name without removing it first, it would write through the
  // link into notes.txt.
  ASSERT_EQ(symlink("notes.txt", TempName), 0);
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  EXPECT_EQ(ReadFile("notes.txt"), "not a save\n");
  struct stat st;
  // lstat looks at the slot itself, so this fails if the link was renamed over the slot.
  ASSERT_EQ(lstat(SaveFileName, &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_TRUE(SaveFileHolds(SaveFileName));

  // What an interrupted save left behind is no part of the next one.
  WriteFile(TempName, "[Globals]\nStale = 1\n");
  PartyGold = 12;
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
  EXPECT_FALSE(Exists(TempName));
  EXPECT_EQ(ReadFile(SaveFileName).find("Stale"), std::string::npos);
  EXPECT_EQ(get_config_int("Globals", "PartyGold", -1), 12);
}

// A disk that fills up: writes past the limit fail as they would with no space left.
class FileSizeLimit {
 public:
  // Going past the limit normally sends SIGXFSZ, which ends the process. The signal is ignored
  // before the limit is set, so the write returns an error instead. Only the soft limit is
  // lowered, which lets the destructor raise it again without special rights.
  explicit FileSizeLimit(rlim_t bytes) {
    OldHandler = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &Old);
    rlimit small = Old;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  // Undoes the two steps in reverse order, so no moment is left in which the small limit holds and
  // the signal can end the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Old);
    signal(SIGXFSZ, OldHandler);
  }

 private:
  rlimit Old;
  sighandler_t OldHandler;
};

TEST_F(SaveTest, AWriteCutShortByAFullDiskKeepsTheEarlierSave) {
  // New values much longer than the old ones: the old file fits, the new one does not.
  const std::string earlier = MakeEarlierSave();
  for (PartyMember& p : Party)
    for (int& n : p.Mcasts) n = 1000000000;
  {
    // Each count grows from one digit to ten, 9 bytes apiece over at least 18 slots for each of
    // four members. That is at least 648 bytes, far more than the 100 allowed here, so the write
    // fails near its end.
    FileSizeLimit limit(earlier.size() + 100);
    ExpectSaveRefused(earlier);
  }
  EXPECT_FALSE(Exists(TempName));
  EXPECT_EQ(get_config_int("Globals", "PartyGold", -1), 5);
  // With the limit gone the same party can be saved, so the failure left nothing behind that
  // blocks the next attempt.
  SaveGame();
  ExpectLastLog("Game successfully saved in slot 1.");
}

TEST_F(SaveTest, AFullDiskWhileCopyingOrOnAFirstSaveIsReported) {
  const std::string earlier = MakeEarlierSave();
  {
    // Half the size of the earlier file is too little even for a copy of it, so the save fails
    // before the new values matter.
    FileSizeLimit limit(earlier.size() / 2);
    ExpectSaveRefused(earlier);
  }
  std::remove(SaveFileName);
  {
    FileSizeLimit limit(1000);
    SaveGame();
  }
  ExpectLastLog("Game could not be saved in slot 1.");
  // There was no save before, so a failed first one must leave no slot behind, not even a part of
  // one.
  EXPECT_FALSE(Exists(SaveFileName));
  EXPECT_FALSE(Exists(TempName));
}

TEST_F(SaveTest, OnlyACompleteFileCountsAsHoldingTheParty) {
  SaveGame();
  const std::string full = ReadFile(SaveFileName);
  ASSERT_TRUE(SaveFileHolds(SaveFileName));
  // The search starts before the closing newline and finds the one that ends the line before, so
  // lastLine is where the last line begins.
  const size_t lastLine = full.rfind('\n', full.size() - 2) + 1;
  const size_t hp = full.find("HP = ");
  // Each content is the full file with one thing wrong. A missing final newline is enough to fail,
  // since it is the sign of a write that was cut short. In the changed value a 1 is put before the
  // number, so an HP of 46 would read 146.
  struct Case {
    const char* What;
    std::string Content;
    bool Holds;
  };
  const Case cases[] = {
      {"complete", full, true},
      {"half", full.substr(0, full.size() / 2), false},
      {"without the last line", full.substr(0, lastLine), false},
      {"without the last newline", full.substr(0, full.size() - 1), false},
      {"a value changed", full.substr(0, hp) + "HP = 1" + full.substr(hp + 5), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    WriteFile("copy.cfg", c.Content);
    EXPECT_EQ(SaveFileHolds("copy.cfg"), c.Holds);
  }
  EXPECT_FALSE(SaveFileHolds("nowhere.cfg"));
}

// --- Slots that can't be taken as they are ----------------------------------------

unsigned ModeOf(const char* path) {
  struct stat st;
  // A path that is missing gives 07777, a mode that no test expects.
  return lstat(path, &st) == 0 ? st.st_mode & 07777 : 07777;
}

// What a path is: its kind and permission bits, where a link points and what that is, and what
// a file holds. A load must never change it, nor a refused save.
std::string Looks(const std::string& path) {
  struct stat st;
  // A path with nothing there also has a look, so a load or refused save that creates a file is
  // noticed.
  if (lstat(path.c_str(), &st) != 0) return "nothing";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  if (S_ISLNK(st.st_mode)) {
    const std::string to = std::filesystem::read_symlink(path).string();
    // A relative link counts from the folder the link is in, not from the working folder.
    const std::string target = to[0] == '/' ? to : (std::filesystem::path(path).parent_path() / to).string();
    return "link to " + to + ", which is " + Looks(target);
  }
  if (S_ISDIR(st.st_mode)) return std::string("folder ") + mode;
  if (S_ISFIFO(st.st_mode)) return std::string("pipe ") + mode;
  if (S_ISCHR(st.st_mode)) return std::string("device ") + mode;
  // This is the only branch that opens the path. Pipes and devices are described by their kind
  // alone, since opening a pipe without a writer would wait and reading would use up what it
  // holds.
  return std::string("file ") + mode + " holding " + std::to_string(std::hash<std::string>()(ReadFile(path)));
}

// One case of a slot: how 1.cfg is made, what a load logs and brings, what a save logs.
struct SlotCase {
  const char* What;
  std::function<void()> Make;
  // Root may read and write any file, so these run as an ordinary user.
  bool AsPlayer;
  const char* LoadLog;
  // Turns the party as it stood into the party that the load must bring; none: nothing changes.
  std::function<void(GameState&)> Loads;
  // Must be one of the message variables of the test and not a literal, because the loop compares
  // its address with notSaved.
  const char* SaveLog;
  // Further checks after a save that was taken.
  std::function<void()> AfterSave;
};

TEST_F(SaveTest, SlotsThatCantBeLoadedOrSavedAsTheyAre) {
  const char* notLoaded = "Game could not be loaded from slot 1.";
  const char* loaded = "Game successfully loaded from slot 1.";
  const char* noSave = "No saved game to load from in slot 1.";
  const char* saved = "Game successfully saved in slot 1.";
  const char* notSaved = "Game could not be saved in slot 1.";

  // An earlier save of a party unlike the one that stands when the slot is loaded.
  GameState earlier;
  // Saves a party with gold 5, a level 7 member and an empty first row, and keeps it as the state
  // a later load must bring, with the energies as a file returns them. For another path the
  // finished save is moved there, which frees the slot's name for a link.
  auto writeEarlierSave = [&](const std::string& path) {
    PartyGold = 5;
    Party[0].Level = 7;
    Inventory[0] = 0;
    SaveGame();
    earlier = Capture();
    for (PartyMember& p : earlier.Members) p.Energy = EnergyAfterSave(p.Energy);
    if (path != SaveFileName) {
      ASSERT_EQ(std::rename(SaveFileName, path.c_str()), 0);
    }
  };
  // Holds earlier by reference, because it is filled when a case's Make runs, long after this
  // table of cases is built.
  auto bringsEarlierSave = [&](GameState& want) { want = earlier; };
  // Returns a function with its own copy of the text, to be called when the case's turn comes.
  auto write = [](const std::string& text) { return [text] { WriteFile(SaveFileName, text); }; };
  // A hand-made save whose last line is no key: the library alone would add the missing
  // sections right after it, and the keys of 3 would land in another section.
  const std::string strayLine = "[Globals]\nPartyGold = 5\n[3]\nLevel = 2\nnote\n";
  // What the small hand-made saves bring: gold, one level, and an inventory that is emptied
  // because they have no keys for it.
  auto goldFiveLevelTwo = [](GameState& want) {
    want.Gold = 5;
    for (int& id : want.Bag) id = 0;
    want.Members[3].Level = 2;
  };
  // Looks for the line with a newline on both sides, so a longer line that contains it doesn't
  // count, and neither would the first line of the file.
  auto lineKept = [](const std::string& line) {
    return [line] { EXPECT_NE(ReadFile(SaveFileName).find("\n" + line + "\n"), std::string::npos) << line; };
  };
  std::string tooLarge = "[Globals]\nPartyGold = 9\n";
  while (tooLarge.size() < (2u << 20)) tooLarge += "# " + std::string(78, 'x') + "\n";
  // Inside the bound, but not once the game's keys are added: the save can't be a copy.
  std::string nearlyTooLarge = "[Globals]\nPartyGold = 9\n# " + std::string((1 << 20) - 100, 'x') + "\n";

  // A pipe that already holds a save, reached through the link that the system keeps for it.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const std::string pipedSave = "[Globals]\nPartyGold = 9\n";
  // The text is short enough for the pipe's own buffer, so the write returns although nobody is
  // reading yet.
  ASSERT_EQ(::write(pipeEnds[1], pipedSave.data(), pipedSave.size()), static_cast<ssize_t>(pipedSave.size()));
  close(pipeEnds[1]);  // a read finds the save and then the end
  // This path leads to the pipe only while the descriptor is open, so the read end is closed after
  // the last case.
  const std::string pipeLink = "/proc/self/fd/" + std::to_string(pipeEnds[0]);

  // Each row gives the making of the slot, whether an ordinary user is needed, the load's message
  // and effect, then the save's message and further checks. A slot that can't be loaded may still
  // be saved over, as the empty file shows. The nearly too large file has 1,048,503 bytes, 73
  // below the limit; it loads, but its save must start afresh, which is why the result is under
  // 8000 bytes.
  const SlotCase cases[] = {
      {"a file the player may not read", [&] { writeEarlierSave(SaveFileName); chmod(SaveFileName, 0000); },
       true, notLoaded, nullptr, notSaved, nullptr},
      {"a pipe", [] { ASSERT_EQ(mkfifo(SaveFileName, 0644), 0); }, false, notLoaded, nullptr, notSaved, nullptr},
      {"a link to a pipe that holds a save", [&] { ASSERT_EQ(symlink(pipeLink.c_str(), SaveFileName), 0); }, false,
       notLoaded, nullptr, notSaved, nullptr},
      {"a link to /dev/null", [] { ASSERT_EQ(symlink("/dev/null", SaveFileName), 0); }, false, notLoaded,
       nullptr, notSaved, nullptr},
      {"a file that can't be read to its end", [] { ASSERT_EQ(symlink("/proc/self/mem", SaveFileName), 0); },
       false, notLoaded, nullptr, notSaved, nullptr},
      {"a folder", [] { ASSERT_EQ(mkdir(SaveFileName, 0755), 0); }, false, noSave, nullptr, notSaved, nullptr},
      {"an empty file", write(""), false, notLoaded, nullptr, saved, nullptr},
      // The library writes the first word of a line and the rest as a key and its value.
      {"a text that is no save", write("Dear diary,\nno save here.\n"), false, notLoaded, nullptr, saved,
       lineKept("no = save here.")},
      {"a save that starts with a byte-order mark",
       [&] {
         // The mark comes before the first header, so the load succeeds only if it is skipped.
         // After the next save the file starts with the header itself.
         writeEarlierSave(SaveFileName);
         WriteFile(SaveFileName, "\xEF\xBB\xBF" + ReadFile(SaveFileName));
       },
       false, loaded, bringsEarlierSave, saved,
       [] { EXPECT_EQ(ReadFile(SaveFileName).substr(0, 10), "[Globals]\n"); }},
      {"negative magic points and casts",
       write("[Globals]\nPartyGold = 5\n[1]\nMP = -8\nMaxMP = -3\nMcasts2 = -1\nMcasts3 = 4\n"), false, loaded,
       [](GameState& want) {
         want.Gold = 5;
         for (int& id : want.Bag) id = 0;
         want.Members[1].MP = 0;
         want.Members[1].MaxMP = 0;
         want.Members[1].Mcasts[2] = 0;
         want.Members[1].Mcasts[3] = 4;
       },
       saved, nullptr},
      {"a link to a save in another folder",
       [&] {
         ASSERT_EQ(mkdir("saves", 0755), 0);
         writeEarlierSave("saves/slot.cfg");
         chmod("saves/slot.cfg", 0640);
         ASSERT_EQ(symlink("saves/slot.cfg", SaveFileName), 0);
       },
       false, loaded, bringsEarlierSave, saved,
       [] {
         // The link must still be a link to the same target. The save replaces the file it points
         // to and keeps that file's permissions, and no temporary file remains beside it.
         EXPECT_EQ(std::filesystem::read_symlink(SaveFileName), "saves/slot.cfg");
         EXPECT_EQ(ModeOf("saves/slot.cfg"), 0640u);
         EXPECT_TRUE(SaveFileHolds("saves/slot.cfg"));
         EXPECT_FALSE(Exists("saves/slot.cfg.tmp"));
       }},
      {"a link to a link to no file yet",
       [] {
         ASSERT_EQ(mkdir("saves", 0755), 0);
         // This target counts from the folder saves, where the link is, so the save has to resolve
         // each link from its own place to create saves/new.cfg.
         ASSERT_EQ(symlink("../saves/new.cfg", "saves/link.cfg"), 0);
         ASSERT_EQ(symlink("saves/link.cfg", SaveFileName), 0);
       },
       false, noSave, nullptr, saved,
       [] {
         EXPECT_EQ(std::filesystem::read_symlink(SaveFileName), "saves/link.cfg");
         EXPECT_EQ(std::filesystem::read_symlink("saves/link.cfg"), "../saves/new.cfg");
         EXPECT_TRUE(IsFile("saves/new.cfg"));
         EXPECT_TRUE(SaveFileHolds("saves/new.cfg"));
       }},
      {"a save only its owner may read", [&] { writeEarlierSave(SaveFileName); chmod(SaveFileName, 0600); }, false,
       loaded, bringsEarlierSave, saved, [] { EXPECT_EQ(ModeOf(SaveFileName), 0600u); }},
      {"a read-only save", [&] { writeEarlierSave(SaveFileName); chmod(SaveFileName, 0444); }, true, loaded,
       bringsEarlierSave, notSaved, nullptr},
      {"a save whose last line holds no key", write(strayLine), false, loaded, goldFiveLevelTwo, saved,
       lineKept("note = ")},
      {"a save with a lone carriage return", write("[Globals]\nPartyGold = 5\r[3]\nLevel = 2\nnote = 1\n"), false,
       loaded, goldFiveLevelTwo, saved, lineKept("note = 1")},
      {"a save with a NUL byte in its last line",
       write(std::string("[Globals]\nPartyGold = 5\n[3]\nLevel = 2\nnote\0 = 1\n", 45)), false, loaded,
       goldFiveLevelTwo, saved, lineKept("note = ")},
      {"a save with a value after a header and a header with a blank in it",
       write("[Globals]\nPartyGold = 5\n[3] = 9\nLevel = 2\n[ 1]\nnote = 1\n"), false, loaded, goldFiveLevelTwo,
       saved,
       [&] {
         lineKept("[3]")();
         // The header with a blank in it is no section of the game, and after a save it stands
         // there as a comment, while the line below it is kept.
         lineKept("#[ 1]")();
         lineKept("note = 1")();
       }},
      {"a file of 2 MiB", write(tooLarge), false, notLoaded, nullptr, notSaved, nullptr},
      {"a save whose copy would be too large to load",
       write(nearlyTooLarge), false, loaded, [](GameState& want) {
         want.Gold = 9;
         for (int& id : want.Bag) id = 0;
       },
       saved, [] { EXPECT_LT(std::filesystem::file_size(SaveFileName), 8000u); }},
  };
  bool leftOut = false;
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Make may save the party, so it starts from the same one in each case.
    ResetGame();
    // Removes a link itself and not what it points to, so /dev/null and the pipe are left alone.
    for (const char* path : {SaveFileName, TempName, "saves"}) std::filesystem::remove_all(path);
    // The ordinary user may reach the slot and write beside it: only the slot's own
    // permissions stand in the way.
    ASSERT_EQ(chmod(Dir.c_str(), 0777), 0);
    c.Make();
    // The party as it stands differs from every file's values.
    ResetGame(3);
    PartyGold = 4444;
    wmx = 30;
    wmy = 12;
    Party[1].MP = 6;
    GameState want = Capture();
    // Runs after Make, which has filled earlier by now. Without a function the load must change
    // nothing, so the captured state is already what is wanted.
    if (c.Loads) c.Loads(want);
    const std::string before = Looks(SaveFileName);
    {
      // Covers the load alone. The checks after the block run with the first user's rights again
      // and can look into files the ordinary user may not read.
      AsOrdinaryUser user(c.AsPlayer);
      if (!user.Ok) {
        leftOut = true;
        continue;
      }
      LoadGame();
    }
    ExpectLastLog(c.LoadLog);
    ExpectSameState(Capture(), want);
    EXPECT_EQ(Looks(SaveFileName), before);

    // Differs from the gold of each file and from the standing party's 4444, so the final load can
    // find it only if this save was really written.
    PartyGold = 6060;
    GameState toSave = Capture();
    for (PartyMember& p : toSave.Members) p.Energy = EnergyAfterSave(p.Energy);
    {
      AsOrdinaryUser user(c.AsPlayer);
      // The folder is open to everyone, so a rename over a read-only slot would succeed. That
      // refusal has to come from the save looking at the slot's own permissions first.
      SaveGame();
    }
    ExpectLastLog(c.SaveLog);
    EXPECT_FALSE(Exists(TempName));
    // Compares the pointers, which works because the rows use the same variable. A refused save
    // must leave the slot as it was made, and there is nothing further to load back.
    if (c.SaveLog == notSaved) {
      EXPECT_EQ(Looks(SaveFileName), before);
      continue;
    }
    EXPECT_TRUE(SaveFileHolds(SaveFileName));
    if (c.AfterSave) c.AfterSave();
    LoadGame();
    ExpectLastLog(loaded);
    // Closes the circle: what the slot now holds is the party as it stood at the save, whatever
    // the slot held before.
    ExpectSameState(Capture(), toSave);
  }
  close(pipeEnds[0]);
  // Reported only at the end, so the cases that can run are still checked before the test is
  // marked as skipped.
  if (leftOut) GTEST_SKIP() << "root could not act as an ordinary user: the unreadable and read-only cases were left out";
}

}  // namespace

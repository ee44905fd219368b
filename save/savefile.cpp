// The one save slot, "1.cfg": written and read with Allegro's configuration-file functions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "exploration/exploration.h"
#include "rules/rules.h"
#include "save/save.h"
#include "shell/shell.h"

const char* SaveFileName = "1.cfg";
const char* SaveTempName = "1.cfg.tmp";

// The game's own save is some 4 KB. The library reads a file whole into memory, so a file far
// larger than any save is never handed to it: a few gigabytes would take minutes or all memory.
constexpr off_t LargestSaveFile = 16 << 20;

static bool TooLargeToRead(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && st.st_size > LargestSaveFile;
}

static const char GlobalsSection[] = "Globals";
static const char* const MemberSections[PartySize] = {"0", "1", "2", "3"};

struct IntField {
  const char* Key;
  int PartyMember::*Field;
};

// The member's int fields from classnum to Misc, in the order the file holds them.
static const IntField MemberInts[] = {
    {"classnum", &PartyMember::classnum},
    {"HP", &PartyMember::HP},
    {"CurrentHP", &PartyMember::CurrentHP},
    {"MaxHP", &PartyMember::MaxHP},
    {"MP", &PartyMember::MP},
    {"MaxMP", &PartyMember::MaxMP},
    {"AC", &PartyMember::AC},
    {"DAM", &PartyMember::DAM},
    {"Hit", &PartyMember::Hit},
    {"Evade", &PartyMember::Evade},
    {"EnAdj", &PartyMember::EnAdj},
    {"Str", &PartyMember::Str},
    {"Vit", &PartyMember::Vit},
    {"Wis", &PartyMember::Wis},
    {"Cou", &PartyMember::Cou},
    {"Agi", &PartyMember::Agi},
    {"Exp", &PartyMember::Exp},
    {"Level", &PartyMember::Level},
    {"StatPoints", &PartyMember::StatPoints},
    {"SkillPoints", &PartyMember::SkillPoints},
    {"RHand", &PartyMember::RHand},
    {"LHand", &PartyMember::LHand},
    {"Head", &PartyMember::Head},
    {"Torso", &PartyMember::Torso},
    {"Jewelry", &PartyMember::Jewelry},
    {"Misc", &PartyMember::Misc},
};

static std::string InventoryKey(int row) { return std::string(1, static_cast<char>('A' + row)); }

static std::string SlotKey(const char* name, int slot) {
  char key[16];
  uszprintf(key, sizeof key, "%s%i", name, slot);
  return key;
}

// --- Text that the library can't take ---------------------------------------

// Allegro 4.4 loops for ever on some UTF-8 sequences that decode above 0x3FFFFFFF: a 0xFD byte
// and five continuation bytes, or a 0xFE or 0xFF lead, which a damaged file holds now and then.
// Leads of 0xF8 and above never occur in real UTF-8 text, so a file with any of them is handed
// to the library as 8-bit text instead, where every byte is a character of its own; other files
// keep UTF-8, so that the hand-written text in them survives a save unchanged.
static bool HasRunawaySequence(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  bool found = false;
  unsigned char buf[8192];
  for (size_t n; !found && (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
    for (size_t i = 0; i < n && !found; i++) found = buf[i] >= 0xF8;
  std::fclose(f);
  return found;
}

class EightBitTextFor {
 public:
  explicit EightBitTextFor(const char* path) : Old(get_uformat()), Switched(HasRunawaySequence(path)) {
    if (Switched) set_uformat(U_ASCII);
  }
  ~EightBitTextFor() {
    if (Switched) set_uformat(Old);
  }
  EightBitTextFor(const EightBitTextFor&) = delete;
  EightBitTextFor& operator=(const EightBitTextFor&) = delete;

 private:
  int Old;
  bool Switched;
};

// --- What a save holds -----------------------------------------------------

enum ValueKind { IntValue, FloatValue, TextValue };

struct SavedValue {
  const char* Section;
  std::string Key;
  ValueKind Kind;
  int Int;
  float Float;
  const char* Text;
};

// Every key of a save with its value as the party stands, in the order of writing.
static std::vector<SavedValue> SavedValues() {
  std::vector<SavedValue> v;
  v.reserve(400);
  auto putInt = [&v](const char* s, std::string k, int i) {
    v.push_back({s, std::move(k), IntValue, i, 0, nullptr});
  };

  putInt(GlobalsSection, "PartyGold", PartyGold);
  putInt(GlobalsSection, "wmx", wmx);
  putInt(GlobalsSection, "wmy", wmy);
  for (int i = 0; i < InventorySize; i++) putInt(GlobalsSection, InventoryKey(i), Inventory[i]);

  for (int m = 0; m < PartySize; m++) {
    const PartyMember& p = Party[m];
    const char* s = MemberSections[m];
    v.push_back({s, "Name", TextValue, 0, 0, p.Name ? p.Name : ""});
    v.push_back({s, "Class", TextValue, 0, 0, p.Class ? p.Class : ""});
    for (const IntField& f : MemberInts) putInt(s, f.Key, p.*f.Field);
    v.push_back({s, "Energy", FloatValue, 0, static_cast<float>(p.Energy), nullptr});
    for (int j = 0; j < NumSpellSlots; j++) {
      putInt(s, SlotKey("Magic", j), p.Magic[j]);
      putInt(s, SlotKey("Mlv", j), p.Mlv[j]);
      putInt(s, SlotKey("Mcasts", j), p.Mcasts[j]);
    }
  }
  return v;
}

// The text that the configuration file holds for a value: the formats of set_config_int and
// set_config_float.
static std::string ValueText(const SavedValue& v) {
  char text[64];
  switch (v.Kind) {
    case IntValue: std::snprintf(text, sizeof text, "%d", v.Int); return text;
    case FloatValue: std::snprintf(text, sizeof text, "%f", static_cast<double>(v.Float)); return text;
    case TextValue: break;
  }
  return v.Text;
}

// Allegro drops the blanks around a value when it reads a file.
static std::string Trimmed(const char* s) {
  std::string t = s ? s : "";
  size_t a = 0, b = t.size();
  while (a < b && std::isspace(static_cast<unsigned char>(t[a]))) a++;
  while (b > a && std::isspace(static_cast<unsigned char>(t[b - 1]))) b--;
  return t.substr(a, b - a);
}

bool SaveFileHolds(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  // A write cut short by a full disk most likely ends inside a line.
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  const bool endsWithLine = std::fseek(f, -1, SEEK_END) == 0 && std::fgetc(f) == '\n';
  std::fclose(f);
  if (!endsWithLine) return false;

  EightBitTextFor text(path);
  set_config_file(path);
  for (const SavedValue& v : SavedValues())
    if (Trimmed(get_config_string(v.Section, v.Key.c_str(), "")) != Trimmed(ValueText(v).c_str()))
      return false;
  return true;
}

// --- Saving ----------------------------------------------------------------

// Allegro adds a new key to a section at the first empty line after its header, or else at the
// very end of the file, where it would land in the last section. So every section header of the
// old save gets an empty line before it, and the game's keys stay in their own sections.
static std::string WithEmptyLineBeforeSections(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  bool previousEmpty = true;  // nothing comes before the first line
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + start, end - start);
    const size_t first = line.find_first_not_of(" \t\r\f\v");
    const bool header = first != std::string_view::npos && line[first] == '[';
    if (header && !previousEmpty) out += '\n';
    out += line;
    previousEmpty = line.find_first_not_of("\r\n") == std::string_view::npos;
    start = end;
  }
  return out;
}

// The temporary file starts as a copy of the old save, so that Allegro merges the game's keys
// into what the slot held, comments and hand-added keys included.
static bool StartTempFile() {
  struct stat st;
  // A leftover of an interrupted save goes, and so does a link, which would otherwise be written
  // through into whatever file it names. Anything else (a folder, a device) might block or write
  // to a device, so it stays and the save is refused.
  if (lstat(SaveTempName, &st) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
    if (unlink(SaveTempName) != 0) return false;
  }
  const bool hadSave = stat(SaveFileName, &st) == 0;
  if (hadSave && (!S_ISREG(st.st_mode) || st.st_size > LargestSaveFile)) return false;

  std::string old;
  if (hadSave) {
    FILE* in = std::fopen(SaveFileName, "rb");
    if (!in) return false;
    old.resize(static_cast<size_t>(st.st_size));
    old.resize(std::fread(old.data(), 1, old.size(), in));
    const bool readAll = !std::ferror(in);
    std::fclose(in);
    if (!readAll) return false;
  }
  const std::string text = WithEmptyLineBeforeSections(old);
  const int fd = open(SaveTempName, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return false;
  FILE* out = fdopen(fd, "wb");
  if (!out) {
    close(fd);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && written;
}

static void PutValue(const SavedValue& v) {
  switch (v.Kind) {
    case IntValue: set_config_int(v.Section, v.Key.c_str(), v.Int); break;
    case FloatValue: set_config_float(v.Section, v.Key.c_str(), v.Float); break;
    case TextValue: set_config_string(v.Section, v.Key.c_str(), v.Text); break;
  }
}

// The new content must be on the disk before the rename makes it the slot: after a power cut
// the rename could otherwise survive while the content did not, and both saves be lost.
static bool OnDisk(const char* path) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

// flush_config_file reports nothing, so the new save is checked on disk before it replaces
// the old one: a failed write leaves the earlier 1.cfg as it was.
static bool WriteSaveFile() {
  // Neither scanned, nor copied, nor made the current configuration: see LargestSaveFile.
  if (TooLargeToRead(SaveFileName)) return false;
  // The temporary file starts as a copy of the slot, and on a failure the slot is loaded again.
  EightBitTextFor text(SaveFileName);
  bool ok = StartTempFile();
  if (ok) {
    set_config_file(SaveTempName);
    for (const SavedValue& v : SavedValues()) PutValue(v);
    flush_config_file();
    ok = SaveFileHolds(SaveTempName) && OnDisk(SaveTempName) && std::rename(SaveTempName, SaveFileName) == 0;
  }
  // Switch back before the temporary file goes: Allegro writes a configuration that it could
  // not write before again when it is switched away from.
  set_config_file(SaveFileName);
  if (!ok) unlink(SaveTempName);
  return ok;
}

void SaveGame() {
  const bool saved = WriteSaveFile();
  LogEnabled = 1;
  if (saved)
    LogMessage(makecol(255, 255, 255), "Game successfully saved in slot 1.");
  else
    LogMessage(makecol(255, 255, 255), "Game could not be saved in slot 1.");
  LogEnabled = 0;
  KeyDelay = 10;
}

// --- Loading ---------------------------------------------------------------

// A hand-edited file may hold anything: what would index a table or the map outside its
// rows is mended here, and every other value is kept as written.
static int ItemIdOrNone(int id) { return (id >= 0 && id < NumItems) ? id : 0; }
static int SpellIdOrNone(int id) { return (id >= 0 && id < NumSpells) ? id : 0; }
static int NotBelowZero(int v) { return v < 0 ? 0 : v; }

static void ReadGlobals() {
  PartyGold = get_config_int(GlobalsSection, "PartyGold", PartyGold);
  const int x = get_config_int(GlobalsSection, "wmx", wmx);
  const int y = get_config_int(GlobalsSection, "wmy", wmy);
  if (OnMap(x, y)) {
    wmx = x;
    wmy = y;
  }
  for (int i = 0; i < InventorySize; i++)
    Inventory[i] = ItemIdOrNone(get_config_int(GlobalsSection, InventoryKey(i).c_str(), 0));
}

static void ReadMember(PartyMember& p, const char* s) {
  for (const IntField& f : MemberInts) p.*f.Field = get_config_int(s, f.Key, p.*f.Field);
  // "nan" and "inf" parse as floats, but a gauge that never reaches 100 would never act; and
  // set_config_float keeps only 31 characters, which cuts short the "%f" text of 1e23 and more.
  const float energy = get_config_float(s, "Energy", static_cast<float>(p.Energy));
  if (std::isfinite(energy) && std::fabs(energy) < 1e23f) p.Energy = energy;
  for (int j = 0; j < NumSpellSlots; j++) {
    p.Magic[j] = SpellIdOrNone(get_config_int(s, SlotKey("Magic", j).c_str(), p.Magic[j]));
    p.Mlv[j] = NotBelowZero(get_config_int(s, SlotKey("Mlv", j).c_str(), p.Mlv[j]));
    p.Mcasts[j] = get_config_int(s, SlotKey("Mcasts", j).c_str(), p.Mcasts[j]);
  }
  for (int slot = SlotRHand; slot <= SlotMisc; slot++) {
    int* id = EquipField(p, slot);
    *id = ItemIdOrNone(*id);
  }
  p.HP = NotBelowZero(p.HP);
  p.CurrentHP = NotBelowZero(p.CurrentHP);
  p.MaxHP = NotBelowZero(p.MaxHP);
}

void LoadGame() {
  LogEnabled = 1;
  if (!exists(SaveFileName)) {
    LogMessage(makecol(255, 255, 255), "No saved game to load from in slot 1.");
  } else if (TooLargeToRead(SaveFileName)) {
    LogMessage(makecol(255, 255, 255), "Game could not be loaded from slot 1.");
  } else {
    EightBitTextFor text(SaveFileName);
    set_config_file(SaveFileName);
    ReadGlobals();
    for (int m = 0; m < PartySize; m++) ReadMember(Party[m], MemberSections[m]);
    LogMessage(makecol(255, 255, 255), "Game successfully loaded from slot 1.");
  }
  LogEnabled = 0;
  KeyDelay = 10;
}

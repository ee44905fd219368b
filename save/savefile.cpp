// The one save slot, "1.cfg": written and read with Allegro's configuration-file functions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "exploration/exploration.h"
#include "rules/rules.h"
#include "save/save.h"
#include "shell/shell.h"

const char* SaveFileName = "1.cfg";

// The sections of a save in the order of writing: the globals, then members 0 to 3.
static const char* const SaveSections[1 + PartySize] = {"Globals", "0", "1", "2", "3"};
static const char* const GlobalsSection = SaveSections[0];
static const char* const* const MemberSections = SaveSections + 1;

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

// The key names that are made of a letter or a number, made once: every load and save looks
// up hundreds of them.
enum SlotKind { MagicKey, MlvKey, McastsKey };
struct KeyNames {
  char Inventory[InventorySize][2];
  char Slot[3][NumSpellSlots][16];
};

static const KeyNames& Keys() {
  static const KeyNames keys = [] {
    KeyNames k{};
    for (int i = 0; i < InventorySize; i++) k.Inventory[i][0] = static_cast<char>('A' + i);
    const char* const kinds[3] = {"Magic", "Mlv", "Mcasts"};
    for (int kind = 0; kind < 3; kind++)
      for (int j = 0; j < NumSpellSlots; j++)
        uszprintf(k.Slot[kind][j], sizeof k.Slot[kind][j], "%s%i", kinds[kind], j);
    return k;
  }();
  return keys;
}

static const char* InventoryKey(int row) { return Keys().Inventory[row]; }
static const char* SlotKey(SlotKind kind, int slot) { return Keys().Slot[kind][slot]; }

// --- The file as the library is given it -------------------------------------

// The game's own save is some 4 KB. A file is read whole into memory, so a file far larger than
// any save is refused before it is read: 15 MB already stop the game for seconds.
constexpr off_t LargestSaveFile = 1 << 20;

// The bytes of the file at path, read to its end. False for anything but a regular file (a pipe
// or a device would block or never end), a file larger than any save, and one that can't be
// opened or read.
static bool ReadWhole(const char* path, std::string& bytes) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= LargestSaveFile;
  bytes.clear();
  // One byte more than the size, so that the read that finds the end needs no more room; a
  // file that grows meanwhile is read on, up to the bound.
  if (ok) bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  while (ok) {
    if (got == bytes.size()) bytes.resize(got + 4096);
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0 && (got += static_cast<size_t>(n)) <= static_cast<size_t>(LargestSaveFile);
  }
  close(fd);
  bytes.resize(ok ? got : 0);
  return ok;
}

// The length of the well-formed UTF-8 sequence that starts at s[i], 0 when none does.
static size_t Utf8SequenceAt(std::string_view s, size_t i) {
  const unsigned char c = s[i];
  size_t n;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong forms
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; k++) {
    const unsigned char t = s[i + k];
    if (t < (k == 1 ? low : 0x80) || t > (k == 1 ? high : 0xBF)) return 0;
  }
  return n;
}

static bool HasNonAscii(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Allegro reads the file as UTF-8 and decodes a broken sequence by its lead byte alone, so the
// bytes after it, a line break among them, vanish into one character; and some sequences stall
// it for ever. Each byte that is no part of a well-formed sequence is taken as the Latin-1
// character of its value instead, so the library only ever sees good UTF-8.
static void AppendAsUtf8(std::string& out, std::string_view line) {
  if (!HasNonAscii(line)) {
    out += line;
    return;
  }
  for (size_t i = 0; i < line.size();) {
    const unsigned char c = line[i];
    const size_t n = c < 0x80 ? 1 : Utf8SequenceAt(line, i);
    if (n) {
      out.append(line, i, n);
      i += n;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
      i++;
    }
  }
}

// Allegro 4.4 reads each line into a buffer of 256 bytes that it doubles when it is full, but
// before each character it makes room for one byte only: a character of two to four bytes that
// reaches the end of the buffer is written past it, and so is the NUL after such a character at
// the end of the line. Such a character of the line that starts at out[at] becomes "?".
static void KeepLineInLibraryBuffer(std::string& out, size_t at) {
  size_t room = 256, used = 0;
  for (size_t i = at; i < out.size();) {
    const unsigned char c = out[i];
    size_t width = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (used >= room - 1) room *= 2;
    if (used + width > room || (i + width == out.size() && used + width == room)) {
      out.replace(i, width, 1, '?');
      width = 1;
    }
    used += width;
    i += width;
  }
}

static const char* SkipBlanks(const char* utf8) {
  while (ugetc(utf8) && uisspace(ugetc(utf8))) utf8 += uwidth(utf8);
  return utf8;
}

// The library writes a line whose first word (up to a blank, "=" or "#") starts with "[" back
// as that word and the rest of the line glued together: "[1] = 5" becomes "[1]5", no longer a
// section header, and "[ 1]" becomes the header "[1]". So a header keeps only a comment after
// it, and a line that starts with "[" but is no header becomes a comment. The line starts at
// out[at].
static void KeepHeaderShape(std::string& out, size_t at) {
  const char* line = out.c_str() + at;
  const char* word = SkipBlanks(line);
  if (ugetc(word) != '[') return;
  const char* end = word;
  for (int c; (c = ugetc(end)) && !uisspace(c) && c != '=' && c != '#';) end += uwidth(end);
  if (end - word < 2 || end[-1] != ']') {
    out.insert(at, 1, '#');
    return;
  }
  const char* rest = SkipBlanks(end);
  const std::string shaped = std::string(word, end) + (ugetc(rest) == '#' ? rest : "");
  out.replace(at, std::string::npos, shaped);
}

// Where the next c at or after from is in s; s.size() when there is none.
static size_t NextOf(std::string_view s, char c, size_t from) {
  const void* at = std::memchr(s.data() + from, c, s.size() - from);
  return at ? static_cast<size_t>(static_cast<const char*>(at) - s.data()) : s.size();
}

// The text of a file as the library is handed it, for loading and as the start of a save:
//  - a leading byte-order mark goes, which the library would take as part of the first line;
//  - lines break where the library breaks them (CR, LF, CR LF or LF CR), and each is written
//    back with LF, so that a header after a lone CR is seen here too;
//  - a line ends at a NUL byte, as the library reads it;
//  - bytes that aren't UTF-8 become characters (AppendAsUtf8);
//  - a line that starts with "[" is written as the library would keep it (KeepHeaderShape);
//  - every section header gets an empty line before it: the library adds a new key to a
//    section at the first empty line after its header, or else at the very end of the file,
//    where it would land in the last section.
static std::string TextForLibrary(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16 + 16);
  bool previousEmpty = true;  // nothing comes before the first line
  size_t nextLf = NextOf(bytes, '\n', 0), nextCr = NextOf(bytes, '\r', 0);
  for (size_t start = 0; start < bytes.size();) {
    if (nextLf < start) nextLf = NextOf(bytes, '\n', start);
    if (nextCr < start) nextCr = NextOf(bytes, '\r', start);
    const size_t end = std::min(nextLf, nextCr);
    std::string_view line = bytes.substr(start, end - start);
    line = line.substr(0, NextOf(line, '\0', 0));
    start = end;
    if (start < bytes.size()) {
      const char brk = bytes[start++];
      if (start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n') && bytes[start] != brk) start++;
    }
    const size_t at = out.size();
    AppendAsUtf8(out, line);
    KeepHeaderShape(out, at);
    if (out.size() - at >= 255 && HasNonAscii(line)) KeepLineInLibraryBuffer(out, at);
    if (!previousEmpty && out[at] == '[') out.insert(at, 1, '\n');
    out += '\n';
    previousEmpty = line.empty();
  }
  return out;
}

// Makes the text the library's current configuration.
static void HandToLibrary(const std::string& text) { set_config_data(text.data(), static_cast<int>(text.size())); }

// Whether the library finds the section in the current configuration (it matches names
// without regard to case).
static bool FindsSection(const char* section) {
  const std::string header = std::string("[") + section + "]";
  const char** names = nullptr;
  const int n = list_config_sections(&names);
  bool found = false;
  for (int i = 0; i < n && !found; i++) found = ustricmp(names[i], header.c_str()) == 0;
  free_config_entries(&names);
  return found;
}

// --- What a save holds -----------------------------------------------------

enum ValueKind { IntValue, FloatValue, TextValue };

struct SavedValue {
  const char* Section;
  const char* Key;
  ValueKind Kind;
  int Int;
  float Float;
  const char* Text;
};

// Every key of a save with its value as the party stands, in the order of writing.
static std::vector<SavedValue> SavedValues() {
  std::vector<SavedValue> v;
  v.reserve(400);
  auto putInt = [&v](const char* s, const char* k, int i) { v.push_back({s, k, IntValue, i, 0, nullptr}); };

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
      putInt(s, SlotKey(MagicKey, j), p.Magic[j]);
      putInt(s, SlotKey(MlvKey, j), p.Mlv[j]);
      putInt(s, SlotKey(McastsKey, j), p.Mcasts[j]);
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
static std::string_view Trimmed(std::string_view t) {
  size_t a = 0, b = t.size();
  while (a < b && std::isspace(static_cast<unsigned char>(t[a]))) a++;
  while (b > a && std::isspace(static_cast<unsigned char>(t[b - 1]))) b--;
  return t.substr(a, b - a);
}

bool SaveFileHolds(const char* path) {
  std::string bytes;
  // A write cut short by a full disk most likely ends inside a line.
  if (!ReadWhole(path, bytes) || bytes.empty() || bytes.back() != '\n') return false;
  // Read as a load reads it.
  HandToLibrary(TextForLibrary(bytes));
  for (const SavedValue& v : SavedValues())
    if (Trimmed(get_config_string(v.Section, v.Key, "")) != Trimmed(ValueText(v)))
      return false;
  return true;
}

// --- Saving ----------------------------------------------------------------

// The file that a save replaces: 1.cfg, or the file at the end of the links that 1.cfg is, so
// that the link stays a link. A link to nothing yet names the file that the save makes.
static std::string SlotFile() {
  std::filesystem::path path = SaveFileName;
  std::error_code err;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, err); hops++) {
    const std::filesystem::path to = std::filesystem::read_symlink(path, err);
    if (err) break;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return path.string();
}

// The text with a header for each of the game's sections after it, each after an empty line;
// with missingOnly, only for those that the library doesn't find in the current configuration.
// The library would add a missing section at the end itself, but with an empty line before it
// only after a line that holds a value: after a line like "note" the keys of the section
// before would land in it.
static std::string WithSectionHeaders(std::string text, bool missingOnly) {
  for (const char* s : SaveSections) {
    if (missingOnly && FindsSection(s)) continue;
    if (!text.empty() && !text.ends_with("\n\n")) text += '\n';
    text += std::string("[") + s + "]\n";
  }
  return text;
}

// A new file at path with the text: a leftover of an interrupted save goes, and so does a link,
// which would otherwise be written through into whatever file it names. Anything else (a
// folder, a device) might block or write to a device, so it stays and the save is refused.
static bool StartFile(const std::string& path, const std::string& text) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
    if (unlink(path.c_str()) != 0) return false;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    case IntValue: set_config_int(v.Section, v.Key, v.Int); break;
    case FloatValue: set_config_float(v.Section, v.Key, v.Float); break;
    case TextValue: set_config_string(v.Section, v.Key, v.Text); break;
  }
}

// Has the library merge the game's keys into the text, in a new file at path, and checks the
// file as a load will read it. flush_config_file reports nothing, hence the check.
static bool WriteSaveInto(const std::string& path, const std::string& text) {
  if (!StartFile(path, text)) return false;
  set_config_file(path.c_str());
  for (const SavedValue& v : SavedValues()) PutValue(v);
  flush_config_file();
  // Allegro writes a configuration that it could not write again when it is switched away
  // from: that happens here, before the check, and never after it.
  set_config_data("", 0);
  return SaveFileHolds(path.c_str());
}

// The new content must be on the disk before the rename makes it the slot: after a power cut
// the rename could otherwise survive while the content did not, and both saves be lost.
static bool OnDisk(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

// The save is written to a temporary file beside the slot and renamed over it only once it
// reads back whole, so a failed write leaves the earlier 1.cfg as it was.
static bool WriteSaveFile() {
  const std::string slot = SlotFile();
  const std::string temp = slot + ".tmp";
  struct stat st;
  const bool hadSave = lstat(slot.c_str(), &st) == 0;
  std::string old;
  // A folder, a device or a pipe is never replaced, nor a file that the player may not write
  // (asked for the user that the game runs as, AT_EACCESS, as a write would be), nor one that
  // can't be loaded for its size or a failed read; each of them is left untouched.
  if (hadSave && (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, slot.c_str(), W_OK, AT_EACCESS) != 0 ||
                  !ReadWhole(slot.c_str(), old)))
    return false;

  // The save starts as a copy of the old file, so that the library merges the game's keys into
  // what the slot held, comments and hand-added keys included. When that doesn't read back
  // whole, the save is made again on a file of the game's sections alone.
  const std::string text = TextForLibrary(old);
  HandToLibrary(text);
  const std::string copy = WithSectionHeaders(text, true);
  const std::string clean = WithSectionHeaders("", false);
  bool ok = WriteSaveInto(temp, copy) || (copy != clean && WriteSaveInto(temp, clean));
  // The new file takes the permissions of the one it replaces.
  if (ok && hadSave) ok = chmod(temp.c_str(), st.st_mode & 0777) == 0;
  ok = ok && OnDisk(temp.c_str()) && std::rename(temp.c_str(), slot.c_str()) == 0;
  if (!ok) {
    // The slot stays the current configuration, with what it held.
    HandToLibrary(text);
    if (lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(temp.c_str());
  }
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
    Inventory[i] = ItemIdOrNone(get_config_int(GlobalsSection, InventoryKey(i), 0));
}

static void ReadMember(PartyMember& p, const char* s) {
  for (const IntField& f : MemberInts) p.*f.Field = get_config_int(s, f.Key, p.*f.Field);
  // "nan" and "inf" parse as floats, but a gauge that never reaches 100 would never act; and
  // set_config_float keeps only 31 characters, which cuts short the "%f" text of 1e23 and more.
  const float energy = get_config_float(s, "Energy", static_cast<float>(p.Energy));
  if (std::isfinite(energy) && std::fabs(energy) < 1e23f) p.Energy = energy;
  for (int j = 0; j < NumSpellSlots; j++) {
    p.Magic[j] = SpellIdOrNone(get_config_int(s, SlotKey(MagicKey, j), p.Magic[j]));
    p.Mlv[j] = NotBelowZero(get_config_int(s, SlotKey(MlvKey, j), p.Mlv[j]));
    p.Mcasts[j] = NotBelowZero(get_config_int(s, SlotKey(McastsKey, j), p.Mcasts[j]));
  }
  for (int slot = SlotRHand; slot <= SlotMisc; slot++) {
    int* id = EquipField(p, slot);
    *id = ItemIdOrNone(*id);
  }
  p.HP = NotBelowZero(p.HP);
  p.CurrentHP = NotBelowZero(p.CurrentHP);
  p.MaxHP = NotBelowZero(p.MaxHP);
  p.MP = NotBelowZero(p.MP);
  p.MaxMP = NotBelowZero(p.MaxMP);
}

// Makes the text of the file the library's current configuration. False when the file can't be
// read whole, or when the library finds none of the game's sections in it: a text that is no
// save would otherwise load as a save without a bag.
static bool HandSaveToLibrary(const char* path) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) return false;
  HandToLibrary(TextForLibrary(bytes));
  for (const char* s : SaveSections)
    if (FindsSection(s)) return true;
  return false;
}

void LoadGame() {
  LogEnabled = 1;
  if (!exists(SaveFileName)) {
    LogMessage(makecol(255, 255, 255), "No saved game to load from in slot 1.");
  } else if (!HandSaveToLibrary(SaveFileName)) {
    LogMessage(makecol(255, 255, 255), "Game could not be loaded from slot 1.");
  } else {
    ReadGlobals();
    for (int m = 0; m < PartySize; m++) ReadMember(Party[m], MemberSections[m]);
    LogMessage(makecol(255, 255, 255), "Game successfully loaded from slot 1.");
  }
  LogEnabled = 0;
  KeyDelay = 10;
}

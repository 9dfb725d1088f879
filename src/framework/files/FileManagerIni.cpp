/*
 * Reads and writes INI text in two ways that follow different rules. The flat way, ParseIni and
 * the calls built on it, skips lines it cannot use and gives one ordered list of keys, either from
 * the whole text or from one section. The sectioned way goes through IniDocument, which keeps
 * sections and the comments above them in file order and throws IniParseError on malformed or
 * repeated entries. Both writers build the whole text in memory first and then replace the file
 * through SaveText, so merging means reading the old content before that last step.
 */
#include <filesystem>
#include <optional>

#include "core/TextForm.h"
#include "framework/files/FileManager.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace fs = std::filesystem;

namespace {

// A fixed set of characters keeps the result independent of the locale, and the bytes of a
// multi-byte UTF-8 character are not taken for spaces.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string TrimLeft(const std::string& s) {
    size_t b = 0;
    while (b < s.size() && IsSpace(s[b])) {
        ++b;
    }
    return s.substr(b);
}

std::string Trim(const std::string& s) {
    std::string t = TrimLeft(s);
    while (!t.empty() && IsSpace(t.back())) {
        t.pop_back();
    }
    return t;
}

// Strips spaces and double quotes in any mix, but not tabs. The second loop stops at b, so a value
// made only of quotes becomes empty.
std::string TrimValue(const std::string& s) {
    auto cut = [](char c) { return c == FileManager::IniTrim[0] || c == FileManager::IniTrim[1]; };
    size_t b = 0;
    size_t e = s.size();
    while (b < e && cut(s[b])) {
        ++b;
    }
    while (e > b && cut(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

// Lines end at LF, CR or CR LF.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Empty lines are kept, so the position in the result matches the line in the file:
            // "a\r\n\r\nb" gives "a", "" and "b".
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    // Only an unfinished last line is added here; a final line break does not produce an extra
    // empty line.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

bool IsComment(const std::string& line) {
    const std::string t = TrimLeft(line);
    return !t.empty() && (t[0] == ';' || t[0] == '#');
}

IniTable::iterator FindKey(IniTable& table, const std::string& key) {
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it->first == key) {
            return it;
        }
    }
    return table.end();
}

// Key and value of a key line; nullopt when the line holds no '='.
std::optional<std::pair<std::string, std::string>> SplitKeyValue(const std::string& line) {
    const size_t eq = line.find(FileManager::IniSplitters);
    if (eq == std::string::npos) {
        return std::nullopt;
    }
    // The value ends at a second '=': "path=a=b" gives the key "path" and the value "a".
    // IniDocument::Parse keeps the whole rest instead.
    const size_t next = line.find(FileManager::IniSplitters, eq + 1);
    const std::string value =
        line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
    return std::make_pair(Trim(line.substr(0, eq)), TrimValue(value));
}

// The sectioned data set of the strict reader and the writer, with the comments it read.
struct IniDocument {
    struct Key {
        std::string name;
        std::string value;
        // The comment lines that stood directly above the key, without their leading symbol. Write
        // puts them back in the same place.
        std::vector<std::string> comments;
    };
    struct Section {
        std::string name;
        std::vector<std::string> comments;
        std::vector<Key> keys;
    };
    std::vector<Section> sections;

    // The pointer is into the vector, so it is valid only until a section is added.
    Section* FindSection(const std::string& name) {
        for (Section& s : sections) {
            if (s.name == name) {
                return &s;
            }
        }
        return nullptr;
    }
    static Key* FindKey(Section& section, const std::string& name) {
        for (Key& k : section.keys) {
            if (k.name == name) {
                return &k;
            }
        }
        return nullptr;
    }

    static IniDocument Parse(const std::string& text, const std::string& fileName) {
        IniDocument doc;
        // Comments gather here until the next header or key takes them.
        std::vector<std::string> pending;
        Section* current = nullptr;
        int lineNumber = 0;
        for (const std::string& raw : SplitLines(text)) {
            // Counted before blank lines and comments are skipped, so that error messages name the
            // real line of the file.
            ++lineNumber;
            const std::string line = Trim(raw);
            if (line.empty()) {
                continue;
            }
            if (line[0] == ';' || line[0] == '#') {
                pending.push_back(line.substr(1));
                continue;
            }
            const std::string where = fileName + " line " + std::to_string(lineNumber);
            if (line[0] == '[') {
                // This also rejects a lone "[", whose length of 1 would make the subtraction below
                // wrap around.
                if (line.back() != ']') {
                    throw IniParseError("Unclosed section header in " + where);
                }
                const std::string name = Trim(line.substr(1, line.size() - 2));
                if (doc.FindSection(name)) {
                    throw IniParseError("The section " + name + " is repeated in " + where);
                }
                doc.sections.push_back(Section{name, std::move(pending), {}});
                // A moved-from vector has no specified content, so it is cleared before it
                // collects comments again.
                pending.clear();
                // Adding a section may reallocate the vector, so the pointer is taken again after
                // each push_back.
                current = &doc.sections.back();
                continue;
            }
            if (!current) {
                pending.clear();  // keys before the first header are ignored
                continue;
            }
            const size_t eq = line.find('=');
            if (eq == std::string::npos) {
                throw IniParseError("A line without '=' in " + where);
            }
            // Everything after the first '=' is the value, with any quotes and further '=' signs:
            // "a = "x=1"" keeps "x=1" together with its quotes.
            Key key{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), std::move(pending)};
            pending.clear();
            if (FindKey(*current, key.name)) {
                throw IniParseError("The key " + key.name + " is repeated in " + where);
            }
            current->keys.push_back(std::move(key));
        }
        return doc;
    }

    // Each section ends with a blank line, and comments are written with ';' even if they were
    // read with '#'. A key b with value 2 in section a gives "[a]" and then "b = 2".
    std::string Write() const {
        std::string out;
        for (const Section& s : sections) {
            for (const std::string& c : s.comments) {
                out += ";" + c + "\n";
            }
            out += "[" + s.name + "]\n";
            for (const Key& k : s.keys) {
                for (const std::string& c : k.comments) {
                    out += ";" + c + "\n";
                }
                out += k.name + " = " + k.value + "\n";
            }
            out += "\n";
        }
        return out;
    }
};

void MakeFolderOf(const std::string& fileName) {
    // A bare file name has an empty parent path, and then there is no folder to create.
    const fs::path folder = fs::path(fileName).parent_path();
    if (!folder.empty() && !fs::exists(folder)) {
        fs::create_directories(folder);
    }
}

}  // namespace

// With an empty onlySection, headers are ignored and the keys of all sections fall into one list.
// With a name, only keys under a matching header are taken; if that header occurs twice, the keys
// of both parts are joined.
IniTable FileManager::ParseIni(const std::string& text, const std::string& onlySection) {
    IniTable table;
    bool inSection = false;
    for (const std::string& line : SplitLines(text)) {
        const std::string trimmed = Trim(line);
        // Three characters, as in "a=1", are the shortest line that is read. A bare "[]" is
        // skipped too, so it does not end the current section.
        if (IsComment(line) || trimmed.size() <= 2) {
            continue;
        }
        const bool header = trimmed[0] == SectionSymbols[0];
        if (onlySection.empty()) {
            if (header) {
                continue;
            }
        } else {
            if (header) {
                std::string name;
                // All brackets are dropped but inner spaces stay, so "[ui]" matches "ui" while "[
                // ui ]" does not. The comparison is case-sensitive.
                for (char c : trimmed) {
                    if (c != SectionSymbols[0] && c != SectionSymbols[1]) {
                        name += c;
                    }
                }
                inSection = name == onlySection;
                continue;
            }
            if (!inSection) {
                continue;
            }
        }
        auto pair = SplitKeyValue(line);
        if (!pair) {
            // One stray line must not cost the whole file.
            if (ULog::UseDebug) {
                ULog::Log("FileManager.ParseIni: a line without '=' is skipped: " + trimmed,
                          ULogType::Warning);
            }
            continue;
        }
        // A repeated key is normal when sections are flattened, as two sections may use the same
        // name. Inside one named section it is an error.
        if (FindKey(table, pair->first) != table.end()) {
            if (!onlySection.empty()) {
                throw DuplicateKeyError("An item with the same key has already been added. Key: " +
                                        pair->first);
            }
            continue;  // the first occurrence wins
        }
        table.push_back(std::move(*pair));
    }
    return table;
}

IniTable FileManager::LoadIni(const std::string& fileName, const std::string& onlySection) {
    return ParseIni(LoadText(fileName), onlySection);
}

void FileManager::SaveIni(const std::string& fileName,
                          const std::vector<std::pair<std::string, core::Value>>& table,
                          bool merge) {
    MakeFolderOf(fileName);
    // The old keys must be read before SaveText truncates the file. Only key lines come back from
    // ParseIni, so headers and comments are not part of the rewritten text.
    IniTable lines = LoadIni(fileName, "");
    if (!merge) {
        lines.clear();
    }
    for (const auto& [key, value] : table) {
        const std::string text = core::ToText(value);
        auto it = FindKey(lines, key);
        if (it != lines.end()) {
            // A known key keeps its place in the order; new keys go to the end.
            it->second = text;
        } else {
            lines.emplace_back(key, text);
        }
    }
    std::string out;
    for (const auto& [key, value] : lines) {
        out += key + "=" + value + "\n";
    }
    SaveText(fileName, out);
}

IniSections FileManager::LoadIni(const std::string& fileName) {
    IniSections result;
    std::error_code ec;
    // An absent file gives an empty result, not an error.
    if (!fs::is_regular_file(fileName, ec)) {
        return result;
    }
    const IniDocument doc = IniDocument::Parse(LoadText(fileName), fileName);
    for (const IniDocument::Section& s : doc.sections) {
        IniTable keys;
        for (const IniDocument::Key& k : s.keys) {
            keys.emplace_back(k.name, k.value);
        }
        result.emplace_back(s.name, std::move(keys));
    }
    return result;
}

void FileManager::SaveIni(const std::string& fileName, const IniValueSections& sections,
                          bool merge) {
    IniDocument doc;
    std::error_code ec;
    if (fs::is_regular_file(fileName, ec)) {
        if (merge) {
            // A parse error leaves through this call before anything is written, so the file on
            // disk stays as it was.
            doc = IniDocument::Parse(LoadText(fileName), fileName);
        } else {
            fs::remove(fileName);
        }
    }
    for (const auto& [name, keys] : sections) {
        IniDocument::Section* section = doc.FindSection(name);
        if (!section) {
            doc.sections.push_back(IniDocument::Section{name, {}, {}});
            // Taken after the push_back, which may have moved the earlier sections.
            section = &doc.sections.back();
        }
        for (const auto& [key, value] : keys) {
            IniDocument::Key* entry = IniDocument::FindKey(*section, key);
            if (!entry) {
                section->keys.push_back(IniDocument::Key{key, "", {}});
                entry = &section->keys.back();
            }
            // Only the value changes, so a key that was read from the file keeps its position and
            // comments.
            entry->value = ValueToString(value);
        }
    }
    SaveText(fileName, doc.Write());
}

std::string FileManager::ValueToString(const core::Value& value) {
    // Float lists are joined by commas with no spaces: items a and b build "a,b," and the last
    // comma is then removed. An empty list gives an empty text, hence the test before pop_back.
    if (value.IsTypedList() && value.AsTypedList().elementType == "float") {
        std::string out;
        for (const core::Value& item : *value.AsList()) {
            out += core::ToText(item) + ",";
        }
        if (!out.empty()) {
            out.pop_back();
        }
        return out;
    }
    return core::ToText(value);
}

}  // namespace Ostrel

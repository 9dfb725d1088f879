#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Value.h"
#include "serializer/FrameworkManagers.h"
#include "serializer/OstrelPlugins.h"

namespace Ostrel {

// An ordered key -> text table (INI data keeps the order of the file).
using IniTable = std::vector<std::pair<std::string, std::string>>;
// Section name -> its keys, in file order.
using IniSections = std::vector<std::pair<std::string, IniTable>>;
// The same for writing: values of any kind.
using IniValueSections =
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, core::Value>>>>;

// An INI text that the strict sectioned reader refuses (a repeated section or key).
class IniParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The framework's file service: whole files as bytes, UTF-8 text and serialized objects,
// directory listings, INI files, and loads and saves of other types through file plug-ins.
class FileManager {
public:
    using PluginFileLoader = FilePlugins::Loader;
    using PluginFileSaver = FilePlugins::Saver;

    // The plug-in tables are those the plug-in manager fills.
    static inline std::map<std::string, PluginFileLoader>& Loaders = FilePlugins::Loaders;
    static inline std::map<std::string, PluginFileSaver>& Savers = FilePlugins::Savers;

    static bool PluginHandler(const PluginPtr& plugin) {
        return FilePlugins::PluginHandler(plugin);
    }
    static bool PluginRemove(const PluginPtr& plugin);
    static bool PluginExists(const core::Value& key);
    static core::Value Load(const std::string& fileName, const std::string& fileType);
    static void Save(const std::string& fileName, const std::string& fileType,
                     const core::Value& data);

    // Bytes and texts. A missing file reads as empty.
    static int32_t SaveBytes(const std::string& fileName, const core::Bytes& bytes,
                             bool rewrite = true);
    static void SaveText(const std::string& fileName, const std::string& text);
    static core::Bytes LoadBytes(const std::string& fileName);
    static std::string LoadText(const std::string& fileName);
    static std::vector<std::string> LoadTexts(const std::string& fileName);

    // Serialized objects; LoadObject reads plain and compressed messages, and scene objects.
    static int32_t SaveObject(const std::string& fileName, const core::Value& object,
                              bool rewrite = true, bool compressed = false);
    static core::Value LoadObject(const std::string& fileName);

    // Directory listings, full paths in the order the file system lists them.
    static std::vector<std::string> GetAll(const std::string& dir, bool recursively,
                                           const std::string& pattern = "",
                                           const std::string& extension = "");
    static std::vector<std::string> GetFiles(const std::string& dir, bool recursively,
                                             const std::string& pattern = "",
                                             const std::string& extension = "");
    static std::vector<std::string> GetFolders(const std::string& dir, bool recursively,
                                               const std::string& pattern = "");
    static void FindAll(const std::string& dir, std::vector<std::string>& list, bool files,
                        bool folders, bool recursive, const std::string& pattern,
                        const std::string& extension);

    // INI files.
    static constexpr char IniSplitters = '=';
    static constexpr char SectionSymbols[2] = {'[', ']'};
    static constexpr const char* CommentsSymbols = "^[;#]";
    static constexpr char IniTrim[2] = {' ', '"'};

    static IniTable ParseIni(const std::string& text, const std::string& onlySection = "");
    static IniTable LoadIni(const std::string& fileName, const std::string& onlySection);
    static void SaveIni(const std::string& fileName,
                        const std::vector<std::pair<std::string, core::Value>>& table, bool merge);
    static IniSections LoadIni(const std::string& fileName);
    static void SaveIni(const std::string& fileName, const IniValueSections& sections, bool merge);
    static std::string ValueToString(const core::Value& value);
};

// The framework's one file plug-in: "obj" files read as their text.
class ObjFilePlugin : public IFilesPlugin, public IOstrelPlugin {
public:
    std::string FileType() const override { return "obj"; }
    core::Value Load(const std::string& fileName) override;
    bool Save(const std::string& fileName, const core::Value& data) override;
    std::string PluginType() const override { return UPluginType::File; }
    void Activate() override {}
    void Added() override {}
    void Remove() override {}
};

// The header of a layered-image file: version, channels, size, depth and colour mode.
class PsdReader {
public:
    explicit PsdReader(std::string fileName);
    const std::map<std::string, int32_t>& Info() const { return _infoArray; }

private:
    std::string _fileName;
    std::map<std::string, int32_t> _infoArray;
};

}  // namespace Ostrel

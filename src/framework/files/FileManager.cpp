/*
 * Reads and writes whole files, lists directories and passes other file types to loaders and
 * savers looked up by type name. Text and object calls are thin layers over LoadBytes and
 * SaveBytes, so the rules for absent files and write errors are set in those two. Reading an
 * absent file gives an empty result, while a failed write throws. The listing calls differ only in
 * the flags they hand to FindAll. The header reader at the end also loads its file through
 * LoadBytes and keeps a few decoded fields.
 */
#include "framework/files/FileManager.h"

#include <fnmatch.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/TextForm.h"
#include "serializer/Gateway.h"
#include "serializer/OstrelExceptions.h"
#include "serializer/Serializer.h"
#include "serializer/ULog.h"

namespace Ostrel {

namespace fs = std::filesystem;

bool FileManager::PluginRemove(const PluginPtr& /*plugin*/) {
    return true;  // what a plug-in registered stays registered
}

bool FileManager::PluginExists(const core::Value& key) {
    // Only the loader table is consulted, so a type that has just a saver counts as absent.
    return Loaders.contains(core::ToText(key));
}

core::Value FileManager::Load(const std::string& fileName, const std::string& fileType) {
    auto it = Loaders.find(fileType);
    // An unknown type and a registered but empty loader both give a default Value instead of a
    // call that would throw.
    return it == Loaders.end() || !it->second ? core::Value() : it->second(fileName);
}

void FileManager::Save(const std::string& fileName, const std::string& fileType,
                       const core::Value& data) {
    auto it = Savers.find(fileType);
    // An unknown type or an empty saver is passed over silently, and the saver's own result is
    // dropped, so the caller learns of a failure only by exception.
    if (it != Savers.end() && it->second) {
        (void)it->second(fileName, data);
    }
}

int32_t FileManager::SaveBytes(const std::string& fileName, const core::Bytes& bytes,
                               bool rewrite) {
    // With rewrite off an existing file is left untouched and 0 is returned. Writing an empty
    // buffer also returns 0, so 0 alone does not tell the two cases apart.
    if (!rewrite && fs::exists(fileName)) {
        return 0;
    }
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("Could not open " + fileName + " for writing.");
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The stream buffers its output, so a full disk may only show when close flushes it. The state
    // is therefore tested after close, not after write.
    out.close();
    if (!out) {
        throw std::runtime_error("Could not write " + fileName + ".");
    }
    return static_cast<int32_t>(bytes.size());
}

void FileManager::SaveText(const std::string& fileName, const std::string& text) {
    SaveBytes(fileName, core::Bytes(text.begin(), text.end()), true);
}

core::Bytes FileManager::LoadBytes(const std::string& fileName) {
    std::error_code ec;
    // The error_code overload reports an unreadable path as false instead of throwing. A directory
    // also ends here and reads as empty.
    if (!fs::is_regular_file(fileName, ec)) {
        if (Gateway::Debug() && ULog::UseDebug) {
            ULog::Log("(179)FileManager error. File not exists: " + fileName, ULogType::Warning);
        }
        return {};
    }
    std::ifstream in(fileName, std::ios::binary);
    return core::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileManager::LoadText(const std::string& fileName) {
    const core::Bytes bytes = LoadBytes(fileName);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> FileManager::LoadTexts(const std::string& fileName) {
    const std::string text = LoadText(fileName);
    std::vector<std::string> lines;
    // An empty or absent file gives no lines at all; without this test the loop would return one
    // empty line.
    if (text.empty()) {
        return lines;
    }
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            // The rest after the last LF is added even when empty: "a\nb\n" gives "a", "b" and "".
            // A CR before the LF stays part of its line.
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

int32_t FileManager::SaveObject(const std::string& fileName, const core::Value& object,
                                bool rewrite, bool compressed) {
    Serializer serializer;
    // Encoding comes first, as Compress works on the finished message bytes.
    core::Bytes message = serializer.Encode(object);
    if (compressed) {
        message = Serializer::Compress(message);
    }
    return SaveBytes(fileName, message, rewrite);
}

core::Value FileManager::LoadObject(const std::string& fileName) {
    const core::Bytes bytes = LoadBytes(fileName);
    // An absent or empty file gives a default Value and never reaches the decoder.
    if (bytes.empty()) {
        return {};
    }
    Serializer serializer;
    // The permission has to be set before Decode, which runs on this same serializer.
    serializer.AllowSceneKinds(true);  // object files are ours; web replies never are
    return serializer.Decode(bytes);
}

std::vector<std::string> FileManager::GetAll(const std::string& dir, bool recursively,
                                             const std::string& pattern,
                                             const std::string& extension) {
    std::vector<std::string> list;
    FindAll(dir, list, true, true, recursively, pattern, extension);
    return list;
}

std::vector<std::string> FileManager::GetFiles(const std::string& dir, bool recursively,
                                               const std::string& pattern,
                                               const std::string& extension) {
    std::vector<std::string> list;
    FindAll(dir, list, true, false, recursively, pattern, extension);
    return list;
}

std::vector<std::string> FileManager::GetFolders(const std::string& dir, bool recursively,
                                                 const std::string& pattern) {
    std::vector<std::string> list;
    FindAll(dir, list, false, true, recursively, pattern, "");
    return list;
}

void FileManager::FindAll(const std::string& dir, std::vector<std::string>& list, bool files,
                          bool folders, bool recursive, const std::string& pattern,
                          const std::string& extension) {
    // This constructor throws filesystem_error when dir cannot be opened, so an absent folder is
    // an error here, unlike an absent file in LoadBytes.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The pattern is tested on the bare name before the entry's kind is known. A folder that
        // does not match is neither listed nor entered, even in a recursive search.
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) != 0) {
            continue;
        }
        const std::string full = entry.path().string();
        if (entry.is_directory()) {
            if (folders) {
                // A folder is listed before its contents.
                list.push_back(full);
            }
            if (recursive) {
                FindAll(full, list, files, folders, recursive, pattern, extension);
            }
        } else if (files &&
                   entry.path().extension().string().find(extension) != std::string::npos) {
            list.push_back(full);
        }
    }
}

core::Value ObjFilePlugin::Load(const std::string& fileName) {
    return core::Value(FileManager::LoadText(fileName));
}

bool ObjFilePlugin::Save(const std::string& /*fileName*/, const core::Value& /*data*/) {
    throw NotImplementedError("ObjFilePlugin.Save is not implemented.");
}

PsdReader::PsdReader(std::string fileName) : _fileName(std::move(fileName)) {
    // The path is read from the member because the parameter has already been moved from.
    const core::Bytes bytes = FileManager::LoadBytes(_fileName);
    // The last field read takes bytes 24 and 25, so 26 bytes are the least that keep every index
    // below in range. A shorter file or another signature leaves Info() empty.
    if (bytes.size() < 26 || std::string(bytes.begin(), bytes.begin() + 4) != "8BPS") {
        return;
    }
    // Fields are big-endian: the bytes 0x01 0x02 give 0x0102, which is 258.
    auto u16 = [&](size_t at) { return static_cast<int32_t>(bytes[at] << 8 | bytes[at + 1]); };
    auto i32 = [&](size_t at) {
        // Widening to unsigned before the shift keeps a top byte of 0x80 or more from overflowing
        // a signed int.
        return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) << 24 |
                                    static_cast<uint32_t>(bytes[at + 1]) << 16 |
                                    static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3]);
    };
    // 16-bit fields are signed in the header's definition.
    auto s16 = [&](size_t at) { return static_cast<int32_t>(static_cast<int16_t>(u16(at))); };
    _infoArray["version id"] = s16(4);
    _infoArray["channels"] = s16(12);
    _infoArray["rows"] = i32(14);
    _infoArray["columns"] = i32(18);
    _infoArray["colorDepth"] = s16(22);
    _infoArray["colorMode"] = s16(24);
}

}  // namespace Ostrel

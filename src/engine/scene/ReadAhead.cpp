#include "engine/scene/ReadAhead.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "core/Statics.h"
#include "engine/FrameWake.h"
#include "engine/scene/Assets.h"
#include "engine/scene/CheckedSceneCache.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine::scenefile {
namespace {

std::string CheckedKey(const std::string& file) {
    return "checked:" + file;
}

struct ReadAheadState {
    std::mutex mutex;
    std::condition_variable changed;
    std::filesystem::path root;
    // Files the threads will read (named so far) and have not offered yet.
    std::set<std::string> pending;
    std::map<std::string, FileRead> offered;
    // Checked scenes by file; pending holds CheckedKey(file) while one is being checked.
    std::map<std::string, ReadAhead::CheckedScene> checked;
    std::vector<std::thread> threads;  // one a scene

    ~ReadAheadState() { Join(); }

    void Join() {
        for (std::thread& thread : threads) {
            if (thread.joinable())
                thread.join();
        }
        threads.clear();
    }

    void Clear() {
        Join();
        std::lock_guard lock(mutex);
        pending.clear();
        offered.clear();
        checked.clear();
    }

    // What is on offer for file in from, taken out: waits while key is pending.
    template <class T>
    std::optional<T> TakeOut(std::map<std::string, T>& from, const std::string& file,
                             const std::string& key) {
        std::unique_lock lock(mutex);
        if ((pending.empty() && from.empty()) || root != Assets::Root())
            return std::nullopt;
        changed.wait(lock, [&] { return pending.count(key) == 0; });
        const auto it = from.find(file);
        if (it == from.end())
            return std::nullopt;
        std::optional<T> value(std::move(it->second));
        from.erase(it);
        return value;
    }

    bool Pending(const std::string& key) {
        std::lock_guard lock(mutex);
        return pending.count(key) != 0 && root == Assets::Root();
    }

    void Offer(const std::string& file, std::optional<FileRead> value) {
        {
            std::lock_guard lock(mutex);
            pending.erase(file);
            if (value)
                offered.insert_or_assign(file, std::move(*value));
        }
        changed.notify_all();
        FrameWake::Wake();
    }

    // Names a file a thread is going to read; false when it was named already.
    bool Plan(const std::string& file) {
        std::lock_guard lock(mutex);
        if (offered.count(file) != 0)
            return false;
        return pending.insert(file).second;
    }

    void OfferChecked(const std::string& file, std::optional<ReadAhead::CheckedScene> scene) {
        {
            std::lock_guard lock(mutex);
            pending.erase(CheckedKey(file));
            if (scene)
                checked.insert_or_assign(file, std::move(*scene));
        }
        changed.notify_all();
        FrameWake::Wake();
    }

    // A scene with the templates it needs, in the order the load asks for them, then the scene
    // checked against them: from the checked scenes' cache when it holds the scene as its files
    // read now, else parsed and checked here (and stored there). A template another scene's
    // thread reads is read here too, for the check, and offered by that thread.
    void Run(const std::filesystem::path& from, const std::string& sceneName) {
        const std::string sceneFile = Assets::ScenePath(sceneName);
        std::optional<Assets::Bytes> sceneText = ReadSceneText(from, sceneFile);
        if (!sceneText)
            return;
        const TextStamp sceneStamp = TextStamp::Of(sceneText->view());
        // The text is let go before the cache's entry is decoded, which then reuses its pages
        // (the lobby's scene is 600 kB); a scene the cache does not hold is read again.
        sceneText.reset();
        if (OfferCached(from, sceneFile, sceneStamp))
            return;
        sceneText = ReadSceneText(from, sceneFile);
        if (sceneText)
            ReadAndCheck(from, sceneName, sceneFile, sceneText->view(),
                         TextStamp::Of(sceneText->view()));
    }

    // The scene's text; none when it cannot be read, which is offered (the load reads the file
    // again and reports the error).
    std::optional<Assets::Bytes> ReadSceneText(const std::filesystem::path& from,
                                               const std::string& sceneFile) {
        try {
            return Assets::ReadBytesUnder(from, sceneFile);
        } catch (...) {
            Offer(sceneFile, std::nullopt);
            OfferChecked(sceneFile, std::nullopt);
            return std::nullopt;
        }
    }

    // The scene and its templates offered checked from the cache; false when it holds no entry
    // for them as they read now.
    bool OfferCached(const std::filesystem::path& from, const std::string& sceneFile,
                     TextStamp sceneStamp) {
        std::optional<CheckedSceneCache::Entry> entry = CheckedSceneCache::Read(
            sceneFile, sceneStamp, [&from](const std::string& name) -> std::optional<TextStamp> {
                try {
                    return TextStamp::Of(
                        Assets::ReadBytesUnder(from, Assets::TemplatePath(name)).view());
                } catch (...) {
                    return std::nullopt;
                }
            });
        if (!entry)
            return false;
        // Announced before the scene is offered, as a reading of the files announces them.
        std::vector<std::pair<std::string, std::shared_ptr<const TemplateDoc>>> ours;
        for (const auto& [name, doc] : entry->templates) {
            std::string path = Assets::TemplatePath(name);
            if (Plan(path))
                ours.emplace_back(std::move(path), doc);
        }
        FileRead scene;
        scene.templates = ReferencedTemplates(entry->doc);
        scene.scene = std::make_shared<CheckedScene>();
        for (const auto& [name, doc] : entry->templates)
            scene.scene->templates[name] = {core::Value(), doc};
        scene.scene->doc = std::move(entry->doc);
        Offer(sceneFile, std::move(scene));
        for (auto& [path, doc] : ours) {
            FileRead file;
            file.templates = ReferencedTemplates(*doc);
            file.templ = std::move(doc);
            Offer(path, std::move(file));
        }
        OfferChecked(sceneFile, std::nullopt);  // it came checked with its file
        return true;
    }

    void ReadAndCheck(const std::filesystem::path& from, const std::string& sceneName,
                      const std::string& sceneFile, std::string_view sceneText,
                      TextStamp sceneStamp) {
        TemplateLibrary library;
        std::map<std::string, core::Value> raws;  // template name -> its JSON, as offered
        std::map<std::string, TextStamp> stamps;  // template name -> its text's stamp
        core::Value sceneRaw;
        bool whole = true;
        struct File {
            std::string name;  // empty: the scene itself
            std::string path;
            bool offered;  // named by this thread
        };
        std::deque<File> files{{"", sceneFile, true}};
        while (!files.empty()) {
            const File file = std::move(files.front());
            const std::string& name = file.name;
            files.pop_front();
            std::optional<FileRead> read;
            try {
                read.emplace();
                if (name.empty()) {
                    read->raw = ParseJsonFile(file.path, sceneText);
                } else {
                    const Assets::Bytes text = Assets::ReadBytesUnder(from, file.path);
                    stamps[name] = TextStamp::Of(text.view());
                    read->raw = ParseJsonFile(file.path, text.view());
                }
                read->templates = ReferencedTemplates(read->raw);
                // The templates it names are announced before it is offered: whoever takes
                // it and goes on to them finds them on the way.
                for (const std::string& nested : read->templates) {
                    if (!Assets::IsValidName(nested)) {
                        whole = false;  // the load reports it
                        continue;
                    }
                    if (raws.count(nested) != 0)
                        continue;
                    std::string path = Assets::TemplatePath(nested);
                    const bool ours = Plan(path);
                    raws.emplace(nested, core::Value());
                    files.push_back({nested, std::move(path), ours});
                }
                if (name.empty()) {
                    sceneRaw = read->raw;
                } else {
                    raws[name] = read->raw;
                    library.Put(name, read->raw);
                }
            } catch (...) {
                read.reset();  // read again by the load, which reports the error
                whole = false;
            }
            if (file.offered)
                Offer(file.path, std::move(read));
        }
        std::optional<ReadAhead::CheckedScene> scene;
        if (whole) {
            try {
                scene.emplace();
                scene->doc = ReadScene(sceneName, sceneFile, sceneRaw, library);
                scene->raw = sceneRaw;
                for (const auto& [name, doc] : library.checked())
                    scene->templates[name] = {raws[name], doc};
                CheckedSceneCache::Write(scene->doc, sceneStamp, stamps);
            } catch (...) {
                scene.reset();  // the load checks it again and reports the fault
            }
        }
        OfferChecked(sceneFile, std::move(scene));
    }
};

ReadAheadState& State() {
    static ReadAheadState state;
    static const bool registered = [] {
        core::Statics::Register("engine::scenefile::ReadAhead", [] { State().Clear(); });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void ReadAhead::Start(std::vector<std::string> sceneNames) {
    ReadAheadState& state = State();
    state.Join();
    const std::filesystem::path root = Assets::Root();
    {
        std::lock_guard lock(state.mutex);
        if (root != state.root) {
            state.offered.clear();
            state.checked.clear();
            state.root = root;
        }
    }
    std::vector<std::string> files;
    for (const std::string& name : sceneNames) {
        if (!Assets::IsValidName(name) || name.find('/') != std::string::npos)
            continue;
        std::string file = Assets::ScenePath(name);
        if (state.Plan(file)) {
            state.Plan(CheckedKey(file));
            files.push_back(name);
        }
    }
    if (files.empty())
        return;
    // The frame loop may wait for these files instead of polling for them (the state lives as
    // long as the process).
    static const FrameWake::Id source = FrameWake::AddSource([] {
        ReadAheadState& s = State();
        std::lock_guard lock(s.mutex);
        return !s.pending.empty();
    });
    (void)source;
    try {
        for (const std::string& scene : files) {
            state.threads.emplace_back([&state, root, scene] { state.Run(root, scene); });
        }
    } catch (...) {
        // No thread: the loads read their files themselves.
        std::lock_guard lock(state.mutex);
        state.pending.clear();
    }
}

std::optional<FileRead> ReadAhead::Take(const std::string& file) {
    ReadAheadState& state = State();
    return state.TakeOut(state.offered, file, file);
}

std::optional<ReadAhead::CheckedScene> ReadAhead::TakeChecked(const std::string& file,
                                                              const core::Value& raw) {
    ReadAheadState& state = State();
    std::optional<CheckedScene> scene = state.TakeOut(state.checked, file, CheckedKey(file));
    if (!scene)
        return std::nullopt;
    if (!raw.IsTable() || !scene->raw.IsTable() || raw.AsTable() != scene->raw.AsTable())
        return std::nullopt;
    return scene;
}

bool ReadAhead::Reading(const std::string& file) {
    return State().Pending(file);
}

bool ReadAhead::Checking(const std::string& file) {
    return State().Pending(CheckedKey(file));
}

bool ReadAhead::Offers(const std::string& file) {
    ReadAheadState& state = State();
    std::lock_guard lock(state.mutex);
    return state.offered.count(file) != 0 && state.root == Assets::Root();
}

void ReadAhead::Stop() {
    State().Clear();
}

FileRead ReadSceneFile(const std::string& file) {
    if (std::optional<FileRead> offered = ReadAhead::Take(file))
        return std::move(*offered);
    FileRead read;
    read.raw = ParseJsonFile(file, Assets::ReadText(file));
    read.templates = ReferencedTemplates(read.raw);
    return read;
}

}  // namespace engine::scenefile

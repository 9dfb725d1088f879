// A headless client that a test drives through the UI driver, one command a line on standard
// input, one answer a line on standard output ("ok ..." or "error ..."). It starts as
// `arena --headless --server-url URL --data-dir DIR` does, runs up to the lobby and from then on
// runs frames on the real clock, between commands and while a command waits. Its log and the boot's
// steps go to standard error.
//
//   arena-ui-driver --server-url URL --data-dir DIR [--timeout SECONDS]
//
// Arguments are separated by tabs. Commands:
//   press PATH                 press the object (it must be what a pointer there reaches)
//   back                       the back key
//   press-text PATH TEXT       press the button that holds a label showing TEXT below PATH
//   type PATH TEXT             focus the input field and type
//   show PATH                  make a hidden object shown (as a modified client would)
//   text PATH                  "ok TEXT": what the object shows
//   lines PATH                 "ok L1<tab>L2...": the shown labels below PATH, top to bottom
//   active PATH                "ok true" or "ok false"
//   wait-text PATH TEXT        frames until a shown label below PATH shows TEXT
//   wait-active PATH, wait-inactive PATH
//   wait-interactable PATH     frames until the control is shown and takes input
//   wait-idle                  frames until no wait pop-up is up
//   popups                     "ok T1<tab>T2...": the pop-ups' titles, bottom first
//   press-popup TEXT           press the button of the top pop-up that holds a label showing TEXT
//   player                     "ok ID<tab>NICKNAME"
//   quit
// A wait that does not end within the timeout answers "error timed out ...".

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/GameManager.h"
#include "core/SafeText.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "main/BootReport.h"
#include "main/CommandLine.h"
#include "main/Startup.h"
#include "platform/Files.h"
#include "testing/UIDriver.h"
#include "ui/popups/PopupBlockAlert.h"
#include "ui/popups/PopupManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Args = std::vector<std::string>;

// Standard input's lines, read on a thread of their own so that frames go on meanwhile. The
// thread shares the lines with the queue, so that it may outlive it (it waits on the input
// until the test closes it, after "quit").
class CommandQueue {
public:
    CommandQueue() : shared_(std::make_shared<Shared>()) {
        std::thread([shared = shared_] {
            std::string line;
            while (std::getline(std::cin, line)) {
                shared->Push(line);
            }
            shared->Push("quit");
        }).detach();
    }
    bool Pop(std::string& line) {
        std::lock_guard lock(shared_->mutex);
        if (shared_->lines.empty()) {
            return false;
        }
        line = std::move(shared_->lines.front());
        shared_->lines.pop_front();
        return true;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        void Push(const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        }
    };
    std::shared_ptr<Shared> shared_;
};

// One line of an answer: no line break or tab inside a value.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\t', ' ');
    return core::TerminalSafe(text);
}

void Answer(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

Args Split(const std::string& line) {
    Args parts;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return parts;
        }
        start = tab + 1;
    }
}

class Session {
public:
    explicit Session(double timeoutSeconds) : timeout_(timeoutSeconds) {}

    // One real-time frame.
    void Frame() {
        const Clock::time_point now = Clock::now();
        const double dt =
            std::clamp(std::chrono::duration<double>(now - last_).count(), 0.001, 0.1);
        last_ = now;
        engine::Runtime::Get().Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }

    // Frames until `done` holds; false at the timeout.
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        const Clock::time_point deadline =
            Clock::now() +
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (!done()) {
            if (Clock::now() >= deadline) {
                return false;
            }
            Frame();
        }
        return true;
    }

    // Runs one command; false once it was "quit".
    bool Run(const std::string& line) {
        const Args args = Split(line);
        const std::string& command = args.front();
        try {
            if (command == "quit") {
                Answer("ok bye");
                return false;
            }
            Answer(Execute(command, args));
        } catch (const engine::testing::DriverError& e) {
            Answer("error " + OneLine(e.what()));
        } catch (const std::exception& e) {
            Answer("error " + OneLine(e.what()));
        }
        return true;
    }

private:
    static const std::string& Arg(const Args& args, size_t index) {
        if (index >= args.size()) {
            throw engine::testing::DriverError("'" + args.front() + "' needs " +
                                               std::to_string(index) + " argument(s)");
        }
        return args[index];
    }

    // The shown labels below the object, top to bottom, then left to right.
    std::vector<engine::Text*> Labels(std::string_view path) const {
        return Labels(driver_.Find(path));
    }

    static std::vector<engine::Text*> Labels(engine::GameObject* root) {
        std::vector<engine::Text*> labels;
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
            if (text->gameObject()->activeInHierarchy() && !text->text().empty()) {
                labels.push_back(text);
            }
        }
        engine::Canvas::ForceUpdateCanvases();
        const auto centre = [](engine::Text* t) {
            auto* rt = dynamic_cast<engine::RectTransform*>(t->transform());
            return rt ? engine::RectTransformUtility::ScreenRect(*rt).center() : core::Vector2();
        };
        std::stable_sort(labels.begin(), labels.end(), [&](engine::Text* a, engine::Text* b) {
            const core::Vector2 ca = centre(a);
            const core::Vector2 cb = centre(b);
            return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
        });
        return labels;
    }

    engine::Text* LabelShowing(std::string_view path, const std::string& text) const {
        if (driver_.TryFind(path) == nullptr) {
            return nullptr;
        }
        for (engine::Text* label : Labels(path)) {
            if (label->text() == text) {
                return label;
            }
        }
        return nullptr;
    }

    // Taps the object's centre once it is what a pointer there reaches.
    void PressObject(engine::GameObject* go, const std::string& what) {
        auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
        if (rt == nullptr) {
            throw engine::testing::DriverError("'" + what + "' is not a UI object");
        }
        engine::Canvas::ForceUpdateCanvases();
        const core::Vector2 p = engine::RectTransformUtility::ScreenRect(*rt).center();
        engine::GameObject* top = driver_.TopMostAt(p);
        bool reached = false;
        for (engine::Transform* t = top ? top->transform() : nullptr; t != nullptr;
             t = t->parent()) {
            reached = reached || t->gameObject() == go;
        }
        if (!reached) {
            throw engine::testing::DriverError("'" + what + "' is covered by '" +
                                               (top ? top->name() : std::string("nothing")) + "'");
        }
        driver_.TapAt(p);
    }

    // Presses the nearest button that holds the label.
    void PressHolder(engine::Text* label, const std::string& what) {
        for (engine::Transform* t = label->transform(); t != nullptr; t = t->parent()) {
            if (t->gameObject()->GetComponent<engine::Button>() != nullptr) {
                PressObject(t->gameObject(), what);
                return;
            }
        }
        throw engine::testing::DriverError("no button holds '" + what + "'");
    }

    std::string Wait(const std::function<bool()>& done, const std::string& what) {
        if (!FramesUntil(done, timeout_)) {
            throw engine::testing::DriverError("timed out waiting for " + what);
        }
        return "ok";
    }

    bool IsActive(const std::string& path) const {
        engine::GameObject* go = driver_.TryFind(path);
        return go != nullptr && go->activeInHierarchy();
    }

    std::string Execute(const std::string& command, const Args& args) {
        if (command == "press") {
            driver_.Press(Arg(args, 1));
            return "ok";
        }
        if (command == "back") {
            driver_.Back();
            return "ok";
        }
        if (command == "press-text") {
            engine::Text* label = LabelShowing(Arg(args, 1), Arg(args, 2));
            if (label == nullptr) {
                throw engine::testing::DriverError("no label '" + args[2] + "' below '" + args[1] +
                                                   "'");
            }
            PressHolder(label, args[2]);
            return "ok";
        }
        if (command == "press-popup") {
            const std::string& text = Arg(args, 1);
            const auto& stack = PopupManager::popupStack();
            Popup* top = stack.empty() ? nullptr : stack.back().get();
            if (top == nullptr) {
                throw engine::testing::DriverError("no pop-up is up");
            }
            for (engine::Text* label : Labels(top->gameObject())) {
                if (label->text() == text) {
                    PressHolder(label, text);
                    return "ok";
                }
            }
            throw engine::testing::DriverError("no label '" + text + "' on the top pop-up");
        }
        if (command == "type") {
            driver_.Type(Arg(args, 1), Arg(args, 2));
            return "ok";
        }
        if (command == "show") {
            driver_.Find(Arg(args, 1))->SetActive(true);
            driver_.Frame();
            return "ok";
        }
        if (command == "text") {
            return "ok " + OneLine(driver_.TextOf(Arg(args, 1)));
        }
        if (command == "lines") {
            std::string out = "ok";
            for (engine::Text* label : Labels(Arg(args, 1))) {
                out += "\t" + OneLine(label->text());
            }
            return out;
        }
        if (command == "active") {
            return IsActive(Arg(args, 1)) ? "ok true" : "ok false";
        }
        if (command == "wait-text") {
            const std::string path = Arg(args, 1);
            const std::string text = Arg(args, 2);
            return Wait([&] { return LabelShowing(path, text) != nullptr; },
                        "'" + text + "' below '" + path + "'");
        }
        if (command == "wait-active" || command == "wait-inactive") {
            const std::string path = Arg(args, 1);
            const bool wanted = command == "wait-active";
            return Wait([&] { return IsActive(path) == wanted; },
                        "'" + path + "' to be " + (wanted ? "shown" : "hidden"));
        }
        if (command == "wait-interactable") {
            const std::string path = Arg(args, 1);
            return Wait(
                [&] { return driver_.TryFind(path) != nullptr && driver_.IsInteractable(path); },
                "'" + path + "' to take input");
        }
        if (command == "wait-idle") {
            return Wait(
                [] {
                    for (const auto& popup : PopupManager::popupStack()) {
                        if (dynamic_cast<const PopupBlockAlert*>(popup.get()) != nullptr) {
                            return false;
                        }
                    }
                    return true;
                },
                "the wait pop-ups to close");
        }
        if (command == "popups") {
            std::string out = "ok";
            for (const auto& popup : PopupManager::popupStack()) {
                if (popup) {
                    out += "\t" + OneLine(popup->GetTitle());
                }
            }
            return out;
        }
        if (command == "player") {
            const engine::Ref<GameManager> manager = GameManager::instance();
            const engine::Ref<PlayerData> player = PlayerData::instance();
            return "ok " + std::to_string(manager ? manager->GetPlayerID() : -1) + "\t" +
                   OneLine(player ? player->GetNickName() : "");
        }
        throw engine::testing::DriverError("unknown command '" + command + "'");
    }

    double timeout_;
    Clock::time_point last_ = Clock::now();
    engine::testing::UIDriver driver_;
};

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    std::string url;
    std::string dataDir;
    double timeout = 60.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--server-url") {
            url = argv[i + 1];
        } else if (flag == "--data-dir") {
            dataDir = argv[i + 1];
        } else if (flag == "--timeout") {
            timeout = std::stod(argv[i + 1]);
        }
    }
    if (url.empty() || dataDir.empty()) {
        std::fprintf(stderr,
                     "usage: arena-ui-driver --server-url URL --data-dir DIR [--timeout S]\n");
        return 2;
    }
    int status = 0;
    try {
        platform::Files::SetPersistentDataPath(dataDir);
        RegisterClientComponents();
        InstallClientLinks();
        CommandLine cl;
        cl.headless = true;
        cl.serverUrl = url;

        BootReport report(stderr, started);
        engine::Runtime& rt = engine::Runtime::Get();
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        ChooseSite(cl, url);
        report.StopAtLobby(true);
        report.Attach();
        Session session(timeout);
        const bool ready = session.FramesUntil([&] { return report.lobbyReady(); }, 4 * timeout);
        report.Detach();
        rt.ClearStopRequest();
        if (!ready) {
            Answer("error the lobby was not ready in time");
            status = 1;
        } else {
            session.Frame();
            Answer("ok ready");
            CommandQueue commands;
            for (bool running = true; running;) {
                std::string line;
                if (commands.Pop(line)) {
                    running = session.Run(line);
                } else {
                    session.Frame();
                }
            }
        }
        Shutdown(rt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "arena-ui-driver: %s\n", core::TerminalSafeLines(e.what()).c_str());
        Answer("error " + OneLine(e.what()));
        status = 1;
    }
    // The reader thread may still wait on standard input: leave without unwinding it.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

#include "net/DataLoader.h"

#include <exception>
#include <map>
#include <string_view>
#include <utility>

#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "core/SafeText.h"
#include "core/TextForm.h"
#include "engine/Object.h"
#include "net/QGateway.h"

namespace {

constexpr const char* kLog = "net";

// The kind a section must have before anything is handed over.
enum class Shape {
    Table,
    List,
    TableOrList,  // the server-fed tables walk either
    Any,          // the receiver gives other kinds their meaning (null for the tutorial, say)
};

enum class Presence {
    Required,     // the client cannot run without it: a reply lacking it is a failed download
    Always,       // the receiver is called with null when the key is missing
    WhenPresent,  // without the key, the table keeps what it holds
};

struct Section {
    const char* key;
    Shape shape;
    Presence presence;
};

constexpr Presence kAlways = Presence::Always;
constexpr Presence kRequired = Presence::Required;

bool HasShape(const core::Value& value, Shape shape) {
    switch (shape) {
        case Shape::Table:
            return value.IsTable();
        case Shape::List:
            return value.IsList();
        case Shape::TableOrList:
            return value.IsTable() || value.IsList();
        case Shape::Any:
            return true;
    }
    return false;
}

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Table:
            return "a table";
        case Shape::List:
            return "a list";
        case Shape::TableOrList:
            return "a table or a list";
        case Shape::Any:
            return "any value";
    }
    return "?";
}

// The keys and kinds of the reply, in the order of hand-over: the defines first, since the
// catalogues expand their display texts with them while their records are built. The tables
// that own the sections register their receivers by key (ReceiveSection).
const Section kSections[] = {
    {"gddefines", Shape::Table, kRequired},
    {"image_versions", Shape::List, Presence::WhenPresent},
    {"player_rewards", Shape::List, kAlways},
    {"player", Shape::Table, kRequired},
    {"heroes", Shape::TableOrList, kRequired},
    {"spells", Shape::TableOrList, kAlways},
    {"items", Shape::TableOrList, kAlways},
    {"team_system_data", Shape::Table, kAlways},
    {"shop", Shape::Table, kAlways},
    {"assets_bundles", Shape::TableOrList, kAlways},
    {"localizations", Shape::TableOrList, kAlways},
    {"entity_collection", Shape::TableOrList, kAlways},
    {"entity_deck", Shape::Table, kAlways},
    {"chest_infos", Shape::Table, kAlways},
    {"chests", Shape::Table, kAlways},
    {"tutorial", Shape::Any, kAlways},
    {"leagues", Shape::TableOrList, Presence::WhenPresent},
    {"player_spells", Shape::TableOrList, Presence::WhenPresent},
    {"league_time", Shape::Any, Presence::WhenPresent},
};

// The receivers by section key: wiring of the code, kept across resets of the statics.
std::map<std::string, DataLoader::SectionReceiver, std::less<>>& Receivers() {
    static std::map<std::string, DataLoader::SectionReceiver, std::less<>> receivers;
    return receivers;
}

const DataLoader::SectionReceiver* ReceiverOf(std::string_view key) {
    const auto& receivers = Receivers();
    const auto found = receivers.find(key);
    return found == receivers.end() ? nullptr : &found->second;
}

// The gateway drops a command silently while it has no live sender: the download would then
// wait for ever.
bool GatewayCanSend() {
    if (!QGateway::instance || !QGateway::instance->_www) {
        return false;
    }
    const auto* object = dynamic_cast<const engine::Object*>(QGateway::instance->_www.get());
    return object == nullptr || !object->IsDestroyed();
}

// "success" holds true, or a text that reads as true.
bool Succeeded(const core::Table& reply) {
    const core::Value* success = reply.Find("success");
    bool value = false;
    return success && (success->IsBool() || success->IsText()) &&
           core::TryParseBool(core::ToText(*success), value) && value;
}

}  // namespace

void DataLoader::ReceiveSection(const std::string& key, SectionReceiver receiver) {
    if (receiver) {
        Receivers()[key] = std::move(receiver);
    } else {
        Receivers().erase(key);
    }
}

void DataLoader::Load() {
    state = DataLoaderState::Loading;
    failure.clear();
    core::Value arguments = core::Value::Table();
    try {
        const engine::Ref<GameManager> manager = GameManager::instance();
        if (!manager) {
            throw std::logic_error("no game manager");
        }
        if (!GatewayCanSend()) {
            throw std::logic_error("the web gateway is not initialised");
        }
        arguments.AsTable()->Set("version", manager->GetAppVersion());
        // A loader dropped before its reply (the start-up restarted) is not called back.
        const std::weak_ptr<int> alive = alive_;
        QGateway::ExecuteWithCallback(
            "DataLoader_getAllData", arguments,
            Ostrel::RemoteCallback([this, alive](const core::Value& reply) {
                if (!alive.expired()) {
                    OnDataReceived(reply);
                }
            }));
    } catch (const std::exception& e) {
        Fail(std::string("the request was not sent: ") + e.what());
    }
}

void DataLoader::OnDataReceived(const core::Value& resultObject) {
    if (!resultObject.IsTable()) {
        // A text here is the transport's error or whatever a broken server sent: a short,
        // safe excerpt is enough to tell which.
        Fail(resultObject.IsText() ? "no reply: " + core::TerminalSafe(resultObject.AsText())
                                   : std::string("the reply is not a table"));
        return;
    }
    const core::Table& reply = *resultObject.AsTable();
    if (!Succeeded(reply)) {
        Fail("the server refused the download");
        return;
    }
    const core::Value& data = reply.Get("data");
    if (!data.IsTable()) {
        Fail("the reply has no \"data\" table");
        return;
    }
    const core::Table& sections = *data.AsTable();
    // Every section is checked before any is handed over, so a reply refused here changes no
    // table. An absent one is no fault unless the client cannot do without it: its receiver is
    // told null (or nothing).
    for (const Section& section : kSections) {
        if (!ReceiverOf(section.key)) {
            Fail(std::string("no table receives the section \"") + section.key + "\"");
            return;
        }
        const core::Value* value = sections.Find(section.key);
        if (!value) {
            if (section.presence == Presence::Required) {
                Fail(std::string("the reply lacks the section \"") + section.key + "\"");
                return;
            }
            continue;
        }
        if (!HasShape(*value, section.shape)) {
            Fail(std::string("the section \"") + section.key + "\" is not " +
                 ShapeName(section.shape) + " (" + core::KindName(value->kind()) + ")");
            return;
        }
    }
    for (const Section& section : kSections) {
        const core::Value* value = sections.Find(section.key);
        if (!value && section.presence == Presence::WhenPresent) {
            continue;
        }
        try {
            (*ReceiverOf(section.key))(value ? *value : core::Value());
        } catch (const std::exception& e) {
            Fail(std::string("the section \"") + section.key + "\" was refused: " + e.what());
            return;
        }
    }
    state = DataLoaderState::Loaded;
    failure.clear();
}

void DataLoader::Fail(const std::string& reason) {
    failure = reason;
    state = DataLoaderState::Unloaded;
    core::Log::Error(kLog, "DataLoader: " + reason);
}

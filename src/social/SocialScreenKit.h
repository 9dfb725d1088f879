#pragma once

#include <cstdint>
#include <string>

#include "core/Callback.h"
#include "core/Color.h"
#include "core/Vector.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Object;
class RectTransform;
class Text;
}  // namespace engine
class AsyncImage;
class QGScrollList;
class SocialBehaviour;
class SocialMenu;
class TeamChatWindow;

// The steps the social screens are built with, in code as the lobby scene's objects would be
// laid out: rectangles, panels, labels, buttons, fields and recycled lists.
namespace socialscreens {

// A rectangle's anchors, pivot, position and size.
struct RectSpec {
    core::Vector2 anchorMin{0.5f, 0.5f};
    core::Vector2 anchorMax{0.5f, 0.5f};
    core::Vector2 pivot{0.5f, 0.5f};
    core::Vector2 position{0.0f, 0.0f};
    core::Vector2 size{100.0f, 100.0f};
};

// The rectangle with its bottom-left corner at (x, y) of its parent's.
inline RectSpec At(float x, float y, float w, float h) {
    return RectSpec{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {w, h}};
}

inline const RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// The two halves of the screen above the navigation bar (100 high).
inline const RectSpec kLeft = At(20, 110, 900, 950);
inline const RectSpec kRight = At(1000, 110, 900, 950);

// The screens' colours: dark panels under light letters, blue buttons, darker fields.
inline constexpr core::Color kPanelColour(0.14f, 0.19f, 0.25f);
inline constexpr core::Color kRowColour(0.18f, 0.23f, 0.3f);
inline constexpr core::Color kButtonColour(0.23f, 0.43f, 0.65f);
inline constexpr core::Color kFieldColour(0.06f, 0.09f, 0.13f);
inline constexpr int32_t kFontSize = 26;

engine::RectTransform* RectOf(engine::GameObject* go);
engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                             const RectSpec& spec = kFull);
engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent,
                              const RectSpec& spec = kFull, core::Color colour = kPanelColour);
// Opens a panel of the social menu.
core::Callback<> Open(SocialMenu* menu, int32_t panel);
engine::Text* Label(engine::GameObject* parent, const char* name, const RectSpec& at,
                    const std::string& text = "");
engine::Button* Push(engine::GameObject* parent, const char* name, const RectSpec& at,
                     const char* caption);
engine::Text* LabelOf(engine::Button* button);
// An input field; `hint` shows in grey while it is empty.
engine::InputField* Field(engine::GameObject* parent, const char* name, const RectSpec& at,
                          const std::string& hint = "");
// What a value beside it is: a grey caption.
engine::Text* Caption(engine::GameObject* parent, const char* name, const RectSpec& at,
                      const std::string& text);
// A fixed text of the screens, translated from its key once the client is connected.
engine::Text* Keyed(engine::Text* label, const char* key);
// A picture the client fetches by name.
AsyncImage* Picture(engine::GameObject* parent, const char* name, const RectSpec& at);
// A persistent call of `method` on `target`, as a scene's event would hold it.
engine::PersistentCall CallOf(engine::Object* target, const char* method);
// A list row that answers a tap through its bar's "OnClick"; its labels let the tap through.
void MakeTappable(engine::GameObject* row, engine::Object* bar);
// A vertical list of recycled cells over `cell` (an inactive template), as the scroll views of
// the lobby scene are built.
QGScrollList* List(engine::GameObject* parent, const char* name, const RectSpec& at,
                   engine::GameObject* cell);
// A cell template of a vertical list: full width, `height` tall.
engine::GameObject* Cell(engine::GameObject* templates, const char* name, float height);

// The screens' windows, each under `root`, the templates of their rows under `templates`; each
// hands its window to the social menu (or the connection's owner) that opens it.
void BuildTeamWindow(engine::GameObject* root, engine::GameObject* templates, SocialMenu* menu);
TeamChatWindow* BuildChat(engine::GameObject* root, engine::GameObject* templates,
                          SocialBehaviour* owner, SocialMenu* menu);
void BuildTopWindow(engine::GameObject* root, engine::GameObject* templates, SocialMenu* menu);
void BuildInbox(engine::GameObject* root, engine::GameObject* templates);

}  // namespace socialscreens

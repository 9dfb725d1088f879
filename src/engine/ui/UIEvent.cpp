/*
 * Runs the calls that scenes wire to UI events and converts those calls to and from scene values.
 * PersistentCalls::Invoke copies its list into a reusable snapshot and runs the copies in order;
 * each call picks its argument, then reaches its target through SetActive, SendMessage or the
 * behaviour's method table. A call that cannot be made or throws a std::exception is logged and
 * the next one still runs, whereas reading a malformed list throws and yields no calls at all.
 */
#include "engine/ui/UIEvent.h"

#include "core/Log.h"
#include "core/Reflect.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/scene/RefTraits.h"
#include "engine/ui/ScratchStack.h"

namespace engine {

namespace {

constexpr const char* kDomain = "ui";

// The name is looked up when the event fires, not when the scene loads, so a misspelt method shows
// up as a logged error at that moment.
void CallOnBehaviour(Behaviour& b, const std::string& method, const core::Value& arg) {
    const MethodTable::Entry* entry = b.Methods().Find(method);
    if (entry == nullptr) {
        core::Log::Error(kDomain, "no method '" + method + "' on '" + b.name() + "'");
        return;
    }
    if (entry->routine) {
        b.StartCoroutine(method, arg);
        return;
    }
    entry->call(b, arg);
}

}  // namespace

void PersistentCall::Invoke(const core::Value& eventArgument) const {
    Object* object = target.get();
    if (object == nullptr)
        return;  // the target went: nothing to call
    // The flag decides, not the value: a call whose own argument is null passes that null on and
    // does not fall back to the event's argument.
    const core::Value& arg = hasArgument ? argument : eventArgument;
    // Catching per call keeps one failure from ending the loop in PersistentCalls::Invoke or
    // skipping the code listeners that UIEvent::Invoke runs afterwards.
    try {
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            if (method == "SetActive") {
                // Anything but a bool goes through the bool conversion; if that throws, the
                // handler below logs it and the object keeps its state.
                go->SetActive(arg.IsBool() ? arg.AsBool()
                                           : core::ReflectTraits<bool>::FromValue(arg));
            } else {
                go->SendMessage(method, arg);
            }
        } else if (auto* b = dynamic_cast<Behaviour*>(object)) {
            CallOnBehaviour(*b, method, arg);
        } else {
            core::Log::Error(kDomain, "cannot call '" + method + "' on '" + object->name() +
                                          "': not a behaviour");
        }
    } catch (const std::exception& e) {
        core::Log::Error(kDomain,
                         "call '" + method + "' on '" + object->name() + "' failed: " + e.what());
    }
}

namespace {

// The calls of one Invoke, copied because a call may rewire the event. Scroll views and
// sliders fire their wired events every frame while they move, so the copies are kept (by
// nesting depth) with their storage: copying into them again reuses the method names' buffers.
struct CallSnapshot {
    std::vector<PersistentCall> calls;  // never shrinks; the first `count` are this Invoke's
    size_t count = 0;

    // Clears only the entries this Invoke filled. The method strings stay, since their buffers are
    // what the next copy reuses.
    void Release() {
        for (size_t i = 0; i < count; ++i) {
            calls[i].target.reset();
            calls[i].argument = core::Value();  // no table kept alive past the call
        }
        count = 0;
    }
};

}  // namespace

void PersistentCalls::Invoke(const core::Value& eventArgument) const {
    static ScratchStack<CallSnapshot> snapshots;
    const auto snapshot = snapshots.Take();
    // Grows only: with room for 5 calls from an earlier event and 2 calls now, the size stays 5,
    // count becomes 2, and entries 2 to 4 are neither written nor run.
    if (snapshot->calls.size() < calls.size())
        snapshot->calls.resize(calls.size());
    snapshot->count = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
        snapshot->calls[i] = calls[i];
    for (size_t i = 0; i < snapshot->count; ++i)
        snapshot->calls[i].Invoke(eventArgument);
}

}  // namespace engine

namespace core {

Value ReflectTraits<engine::PersistentCalls>::ToValue(const engine::PersistentCalls& calls) {
    auto list = List::Make();
    for (const engine::PersistentCall& c : calls.calls) {
        auto t = Table::Make();
        t->Set(Value("target"), ReflectTraits<engine::Ref<engine::Object>>::ToValue(c.target));
        t->Set(Value("method"), Value(c.method));
        if (c.hasArgument)
            t->Set(Value("argument"), c.argument);
        list->Add(Value(t));
    }
    return Value(list);
}

// Null reads as an empty list; any other value that is not a list throws.
engine::PersistentCalls ReflectTraits<engine::PersistentCalls>::FromValue(const Value& v) {
    engine::PersistentCalls out;
    if (v.IsNull())
        return out;
    if (!v.IsList())
        detail::ThrowReflectValue(TypeName(), v);
    // Zero-based position for the error texts: a second entry without a target reports
    // "[1].target: expected a reference".
    size_t index = 0;
    for (const Value& item : *v.AsList()) {
        // Built in steps: GCC 12 warns falsely (-Wrestrict) on "[" + std::string at -O2.
        std::string where = "[";
        where += std::to_string(index++);
        where += ']';
        if (!item.IsTable())
            throw ReflectError(where + ": expected {\"target\": ..., \"method\": ...}");
        const Table& t = *item.AsTable();
        for (const auto& [key, value] : t) {
            (void)value;
            // Unknown keys are refused because a misspelt "argument" would otherwise go unnoticed
            // and the call would get the event's argument instead. A key that is not text is
            // reported as '?'.
            const std::string k = key.IsText() ? key.AsText() : "?";
            if (k != "target" && k != "method" && k != "argument")
                throw ReflectError(where + ": unknown key '" + k + "'");
        }
        const Value* target = t.Find("target");
        const Value* method = t.Find("method");
        if (target == nullptr || !target->IsObject())
            throw ReflectError(where + ".target: expected a reference");
        if (method == nullptr || !method->IsText() || method->AsText().empty()) {
            throw ReflectError(where + ".method: expected a method name");
        }
        engine::PersistentCall call;
        call.target = ReflectTraits<engine::Ref<engine::Object>>::FromValue(*target);
        call.method = method->AsText();
        if (const Value* arg = t.Find("argument")) {
            call.argument = *arg;
            call.hasArgument = true;
        }
        out.calls.push_back(std::move(call));
    }
    return out;
}

std::string ReflectTraits<engine::PersistentCalls>::TypeName() {
    return "PersistentCalls";
}

}  // namespace core

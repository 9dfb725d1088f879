#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Callback.h"
#include "core/Value.h"
#include "serializer/ByteIO.h"

namespace Ostrel {

class Serializer;

// The six plug-in type names, in declaration order.
struct UPluginType {
    static constexpr const char* Plugin = "UPlugin";
    static constexpr const char* Serialize = "USerialize";
    static constexpr const char* Language = "ULanguage";
    static constexpr const char* Gateway = "UGateway";
    static constexpr const char* File = "UFile";
    static constexpr const char* Quality = "UQuality";
};

// A plug-in handed to PluginManager, routed by its type name to the service that takes it.
class IOstrelPlugin {
public:
    virtual ~IOstrelPlugin() = default;
    virtual std::string PluginType() const = 0;
    virtual void Activate() = 0;
    virtual void Added() = 0;
    virtual void Remove() = 0;
    // The plug-in's text form, used in error messages: its class name unless overridden.
    virtual std::string ToString() const;
};
using PluginPtr = std::shared_ptr<IOstrelPlugin>;

// The callback of every remote call: the decoded reply, its text, or a transport error text.
using RemoteCallback = core::Callback<const core::Value&>;

// A sender that posts remote calls and hands each reply to its callback.
class IRemoteObject {
public:
    virtual ~IRemoteObject() = default;
    virtual std::string Host() const = 0;
    virtual void Host(std::string host) = 0;
    virtual std::string File() const = 0;
    virtual void File(std::string file) = 0;
    // target: the class of the call, as text or as an object whose class name is taken.
    virtual void Call(const core::Value& target, const std::string& method,
                      const core::Value& parameter, RemoteCallback callBack) = 0;
    virtual void Call(const core::Value& target, const std::string& method, RemoteCallback callBack,
                      const std::vector<core::Value>& parameters) = 0;
};

// A plug-in of the type "UGateway": supplies a sender under its key.
class IGatewayPlugin {
public:
    virtual ~IGatewayPlugin() = default;
    virtual std::string Key() const = 0;
    virtual std::shared_ptr<IRemoteObject> Gateway() = 0;
};

// Marker of the plug-ins of the type "USerialize".
class ISerializePlugin {
public:
    virtual ~ISerializePlugin() = default;
};

// A codec for one more value kind: writes values of ObjectType as complete entries that begin
// with ObjectCode, and reads that tag back (before the built-in reading of the tag).
class IObjectSerializer {
public:
    virtual ~IObjectSerializer() = default;
    virtual std::type_index ObjectType() const = 0;
    virtual uint8_t ObjectCode() const = 0;
    virtual core::Bytes ObjectEncode(const core::Value& sourceObject, Serializer& serializer) = 0;
    virtual core::Value ObjectDecode(ByteView bytes, size_t& startPosition,
                                     Serializer& serializer) = 0;
};

// A codec for one kind of scene component, by its full class name.
class IComponentSerializer {
public:
    virtual ~IComponentSerializer() = default;
    virtual std::string ClassName() const = 0;
    virtual core::Bytes ComponentEncode(const core::Value& component, Serializer& serializer) = 0;
    virtual core::Value ComponentDecode(ByteView bytes, size_t& startPosition, core::Value& go,
                                        Serializer& serializer) = 0;
};

}  // namespace Ostrel

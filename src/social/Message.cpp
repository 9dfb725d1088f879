/*
 * Turns mailbox messages and their sender signatures into tables and rebuilds them from web tables
 * or socket objects. A serialized object is layered: each class in its chain that has a writer
 * here puts its fields in a part named after itself, and className holds the most derived class.
 * The generic readers take className, let Build create the matching empty object, then call its
 * own reader, which passes the same input up to its parent. Messages and signatures are separate
 * families with separate name lists, so a name from one is rejected when read as the other.
 */
#include "social/Message.h"

#include <stdexcept>

#include "data/PersistedRead.h"
#include "net/ReplyRead.h"

using persistedread::NotA;
using platform::SocketObject;

namespace {

// Returns a reference into the caller's table, so the table must stay alive while the part is in
// use. The pointer is dereferenced unchecked and must not be null; FromTable tests this before any
// reader runs.
const core::Table& WebPart(const core::TablePtr& table, const char* name) {
    return reply::Part(*table, name, NotA(name));
}

// Socket counterpart of WebPart. It returns the part by value, so callers keep a local object
// instead of a reference.
SocketObject SocketPart(const SocketObject& object, const char* name) {
    return persistedread::Part(object, name, NotA(name));
}

// Declared without a general body: only the two specializations below exist, so a new family of
// classes needs its own specialization before FromTable or FromSocket can serve it.
template <class T>
std::shared_ptr<T> Build(const std::string& name);

// Maps the class name found in the input to an empty object. A new message class needs a branch
// here, otherwise reading it ends in the exception below. The comparison is exact, including case.
template <>
std::shared_ptr<Message> Build<Message>(const std::string& name) {
    if (name == "Message")
        return std::make_shared<Message>();
    if (name == "MessageText")
        return std::make_shared<MessageText>();
    if (name == "MessageTeamInvitation")
        return std::make_shared<MessageTeamInvitation>();
    if (name == "MessageTeamRequest")
        return std::make_shared<MessageTeamRequest>();
    if (name == "MessageTeamChallengeResult")
        return std::make_shared<MessageTeamChallengeResult>();
    if (name == "MessageTeamChallengeFinished")
        return std::make_shared<MessageTeamChallengeFinished>();
    if (name == "MessageRequestEntity")
        return std::make_shared<MessageRequestEntity>();
    // An unknown name is an error instead of falling back to a plain Message, so the fields of an
    // unrecognised class are not silently dropped.
    throw std::invalid_argument("unknown message class \"" + name + "\"");
}

template <>
std::shared_ptr<MessageSignature> Build<MessageSignature>(const std::string& name) {
    if (name == "MessageSignature")
        return std::make_shared<MessageSignature>();
    if (name == "MessageSignaturePlayer")
        return std::make_shared<MessageSignaturePlayer>();
    if (name == "MessageSignaturePlayerWithTeam")
        return std::make_shared<MessageSignaturePlayerWithTeam>();
    throw std::invalid_argument("unknown signature class \"" + name + "\"");
}

// Shared path of both families for web tables. The null test comes first because the class name is
// read through the pointer. The object is held as T, yet the reader of the class named in the
// table runs, which fills that class's fields as well as the inherited ones.
template <class T>
std::shared_ptr<T> FromTable(const core::TablePtr& table) {
    if (!table) {
        throw std::invalid_argument("Serialized object is not a Persistant object");
    }
    auto object = Build<T>(persistedread::ClassName(*table));
    object->Unserialize(table);
    return object;
}

// Same two steps as FromTable for socket input. The object is taken by reference, so there is no
// null case to test.
template <class T>
std::shared_ptr<T> FromSocket(const SocketObject& object) {
    auto result = Build<T>(persistedread::ClassName(object));
    result->UnserializeFromSocketObject(object);
    return result;
}

// Adds a class's own part after its parent's writer ran.
core::TablePtr WithPart(core::TablePtr table, const std::string& name, core::Value part) {
    // Each level overwrites className, so the last writer, the most derived class, wins. For a
    // MessageText, Message first sets "Message" and adds its part; then MessageText sets
    // "MessageText" and adds its own. The result holds both parts and the name "MessageText",
    // which is what Build needs to recreate the right type.
    table->Set("className", name);
    table->Set(name, std::move(part));
    return table;
}

}  // namespace

// --- Message ---

core::TablePtr Message::Serialize() {
    return WithPart(
        PersistentObject::Serialize(), "Message",
        core::Value::Table({{"mailbox_recepter_id", mailboxRecepterID}, {"date", date}}));
}

// The root of the message chain: the parent reads its fields from the same whole table, not from
// the "Message" part. Derived readers must therefore also pass on the full table.
void Message::Unserialize(const core::TablePtr& table) {
    PersistentObject::Unserialize(table);
    const core::Table& part = reply::AsTable(reply::Required(*table, "Message"), "Message");
    mailboxRecepterID = reply::Int32(part, "mailbox_recepter_id");
    date = reply::Int32(part, "date");
}

void Message::UnserializeFromSocketObject(const SocketObject& object) {
    PersistentObject::UnserializeFromSocketObject(object);
    const SocketObject part = object.GetSocketObject("Message");
    mailboxRecepterID = part.GetInt("mailbox_recepter_id");
    date = part.GetInt("date");
}

std::shared_ptr<Message> Message::UnserializeGeneric(const core::TablePtr& table) {
    return FromTable<Message>(table);
}

std::shared_ptr<Message> Message::UnserializeGenericFromSocketObject(const SocketObject& object) {
    return FromSocket<Message>(object);
}

// --- MessageText ---

core::TablePtr MessageText::Serialize() {
    return WithPart(Message::Serialize(), "MessageText", core::Value::Table({{"text", text}}));
}

void MessageText::Unserialize(const core::TablePtr& table) {
    // The own part is looked up before the parent reads. If that lookup throws, no inherited field
    // has been changed yet. The other readers that start with WebPart or SocketPart keep this
    // order too.
    const core::Table& part = WebPart(table, "MessageText");
    Message::Unserialize(table);
    text = reply::Text(part, "text");
}

void MessageText::UnserializeFromSocketObject(const SocketObject& object) {
    const SocketObject part = SocketPart(object, "MessageText");
    Message::UnserializeFromSocketObject(object);
    text = part.GetUtfString("text");
}

// --- MessageTeamInvitation ---

core::TablePtr MessageTeamInvitation::Serialize() {
    return WithPart(
        Message::Serialize(), "MessageTeamInvitation",
        core::Value::Table({{"team_invitation_id", teamInvitationID}, {"state", state}}));
}

void MessageTeamInvitation::Unserialize(const core::TablePtr& table) {
    const core::Table& part = WebPart(table, "MessageTeamInvitation");
    Message::Unserialize(table);
    // The id is optional in web tables. When it is absent, teamInvitationID keeps the value it had
    // before the call.
    if (part.Find("team_invitation_id")) {
        teamInvitationID = reply::Int32(part, "team_invitation_id");
    }
    state = reply::Text(part, "state");
}

void MessageTeamInvitation::UnserializeFromSocketObject(const SocketObject& object) {
    const SocketObject part = SocketPart(object, "MessageTeamInvitation");
    Message::UnserializeFromSocketObject(object);
    teamInvitationID = part.GetInt("team_invitation_id");
}

// --- MessageTeamRequest ---

core::TablePtr MessageTeamRequest::Serialize() {
    // A missing actor name is written as empty text, so the table does not record whether there
    // was a name.
    return WithPart(Message::Serialize(), "MessageTeamRequest",
                    core::Value::Table({{"team_request_id", teamRequestID},
                                        {"actor_member_name", actorMemberName.value_or("")},
                                        {"state", state},
                                        {"message", message}}));
}

void MessageTeamRequest::Unserialize(const core::TablePtr& table) {
    const core::Table& part = WebPart(table, "MessageTeamRequest");
    Message::Unserialize(table);
    teamRequestID = reply::Int32(part, "team_request_id");
    actorMemberName = reply::Text(part, "actor_member_name");
    state = reply::Text(part, "state");
    message = reply::Text(part, "message");
}

void MessageTeamRequest::UnserializeFromSocketObject(const SocketObject& object) {
    const SocketObject part = SocketPart(object, "MessageTeamRequest");
    Message::UnserializeFromSocketObject(object);
    teamRequestID = part.GetInt("team_request_id");
    // The name is optional in socket input. Clearing it first keeps a reused object from showing
    // the name of an earlier message when the key is absent.
    actorMemberName.reset();
    if (part.ContainsKey("actor_member_name")) {
        actorMemberName = part.GetUtfString("actor_member_name");
    }
    state = part.GetUtfString("state");
    message = part.GetUtfString("message");
}

// --- MessageTeamChallengeResult ---

core::TablePtr MessageTeamChallengeResult::Serialize() {
    return WithPart(Message::Serialize(), "MessageTeamChallengeResult", core::Value::Table());
}

void MessageTeamChallengeResult::Unserialize(const core::TablePtr& table) {
    // The class has no fields of its own, so the result is unused; the call still looks up the
    // part before the parent reads.
    WebPart(table, "MessageTeamChallengeResult");
    Message::Unserialize(table);
}

void MessageTeamChallengeResult::UnserializeFromSocketObject(const SocketObject& object) {
    SocketPart(object, "MessageTeamChallengeResult");
    Message::UnserializeFromSocketObject(object);
}

// --- MessageTeamChallengeFinished ---

core::TablePtr MessageTeamChallengeFinished::Serialize() {
    throw std::logic_error("not implemented");
}

void MessageTeamChallengeFinished::Unserialize(const core::TablePtr&) {
    throw std::logic_error("not implemented");
}

void MessageTeamChallengeFinished::UnserializeFromSocketObject(const SocketObject& object) {
    Message::UnserializeFromSocketObject(object);
    gameID = object.GetSocketObject("MessageTeamChallengeFinished").GetLong("game_id");
}

// --- MessageRequestEntity ---

core::TablePtr MessageRequestEntity::Serialize() {
    return WithPart(Message::Serialize(), "MessageRequestEntity",
                    core::Value::Table({{"request_entity_id", requestEntityID}}));
}

void MessageRequestEntity::Unserialize(const core::TablePtr& table) {
    const core::Table& part = WebPart(table, "MessageRequestEntity");
    Message::Unserialize(table);
    // This id is 64 bits wide in both readers, while the mailbox, team and player ids here are 32.
    // An id such as 3000000000 exceeds the 32-bit maximum of 2147483647, so the widths must not be
    // mixed.
    requestEntityID = reply::Int64(part, "request_entity_id");
}

void MessageRequestEntity::UnserializeFromSocketObject(const SocketObject& object) {
    const SocketObject part = SocketPart(object, "MessageRequestEntity");
    Message::UnserializeFromSocketObject(object);
    requestEntityID = part.GetLong("request_entity_id");
}

// --- Signatures ---

core::TablePtr MessageSignature::Serialize() {
    // The part is empty but still written, because the readers below look it up by name, also for
    // the derived signatures.
    return WithPart(PersistentObject::Serialize(), "MessageSignature", core::Value::Table());
}

void MessageSignature::Unserialize(const core::TablePtr& table) {
    WebPart(table, "MessageSignature");
    PersistentObject::Unserialize(table);
}

void MessageSignature::UnserializeFromSocketObject(const SocketObject& object) {
    SocketPart(object, "MessageSignature");
    PersistentObject::UnserializeFromSocketObject(object);
}

std::shared_ptr<MessageSignature> MessageSignature::UnserializeGeneric(
    const core::TablePtr& table) {
    return FromTable<MessageSignature>(table);
}

std::shared_ptr<MessageSignature> MessageSignature::UnserializeGenericFromSocketObject(
    const SocketObject& object) {
    return FromSocket<MessageSignature>(object);
}

core::TablePtr MessageSignaturePlayer::Serialize() {
    return WithPart(MessageSignature::Serialize(), "MessageSignaturePlayer",
                    core::Value::Table({{"player_id", playerID}, {"player_name", playerName}}));
}

void MessageSignaturePlayer::Unserialize(const core::TablePtr& table) {
    const core::Table& part = WebPart(table, "MessageSignaturePlayer");
    MessageSignature::Unserialize(table);
    playerID = reply::Int32(part, "player_id");
    playerName = reply::Text(part, "player_name");
}

void MessageSignaturePlayer::UnserializeFromSocketObject(const SocketObject& object) {
    const SocketObject part = SocketPart(object, "MessageSignaturePlayer");
    MessageSignature::UnserializeFromSocketObject(object);
    playerID = part.GetInt("player_id");
    playerName = part.GetUtfString("player_name");
}

core::TablePtr MessageSignaturePlayerWithTeam::Serialize() {
    return WithPart(MessageSignaturePlayer::Serialize(), "MessageSignaturePlayerWithTeam",
                    core::Value::Table({{"team_id", teamID}, {"team_name", teamName}}));
}

// Three levels deep, the lookups run from the most derived part down to "MessageSignature" before
// the first field is assigned, since each level finds its part and then calls its parent. Fields
// are then filled in the opposite order, base class first.
void MessageSignaturePlayerWithTeam::Unserialize(const core::TablePtr& table) {
    const core::Table& part = WebPart(table, "MessageSignaturePlayerWithTeam");
    MessageSignaturePlayer::Unserialize(table);
    teamID = reply::Int32(part, "team_id");
    teamName = reply::Text(part, "team_name");
}

void MessageSignaturePlayerWithTeam::UnserializeFromSocketObject(const SocketObject& object) {
    const SocketObject part = SocketPart(object, "MessageSignaturePlayerWithTeam");
    MessageSignaturePlayer::UnserializeFromSocketObject(object);
    teamID = part.GetInt("team_id");
    teamName = part.GetUtfString("team_name");
}

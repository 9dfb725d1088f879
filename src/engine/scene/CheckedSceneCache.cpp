/*
 * Stores a parsed scene with the templates it builds as one binary entry, and gives it back only
 * while the build, the scene's text and the templates' texts are the ones it was written from.
 * Write goes through Encode and Read through Decode; both do nothing when there is no cache folder
 * or build stamp. Encoder and Decoder mirror each other part by part, so a change to the layout
 * must be made in both, with a new kFormat. A mismatch on reading makes the entry count as absent.
 */
#include "engine/scene/CheckedSceneCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "core/BuildStamp.h"
#include "core/JsonCache.h"
#include "core/JsonCacheCodec.h"
#include "engine/scene/SceneParser.h"

namespace engine::scenefile {
namespace {

using core::Bytes;
using core::jsoncache::PutU32;
using core::jsoncache::PutU64;
using core::jsoncache::PutVarint;

constexpr char kMagic[4] = {'A', 'R', 'C', 'S'};
constexpr uint32_t kFormat = 2;  // 2: no path of a field, an object or a transform
// Far above any scene the game ships; a bigger entry is not read at all.
constexpr uint64_t kMaxEntryBytes = uint64_t{64} << 20;

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Which optional parts are present, a bit each.
enum PropBits : uint8_t { kName = 1, kTag = 2, kLayer = 4, kActive = 8, kTransform = 16 };

// Writes the parts of a scene and gathers their texts in writer_ on the way. The parts go to a
// buffer apart from the texts, since the texts are complete only after the last part.
class Encoder {
public:
    // Maps each template's address to its place in order, so order must already hold each template
    // an object refers to; the at() in Object throws otherwise.
    Encoder(const std::vector<const TemplateDoc*>& order) {  // NOLINT: internal
        for (size_t i = 0; i < order.size(); ++i)
            index_[order[i]] = i;
    }

    void Template(Bytes& out, const TemplateDoc& t) {
        Text(out, t.name);
        Text(out, t.file);
        Object(out, t.root);
    }

    void Scene(Bytes& out, const SceneDoc& doc) {
        Text(out, doc.name);
        Text(out, doc.file);
        PutVarint(out, doc.objects.size());
        for (const ObjectDesc& o : doc.objects)
            Object(out, o);
    }

    core::jsoncache::Writer& texts() { return writer_; }

    // Interned first, so that writer_ has the text when WriteTexts puts the texts in front of the
    // body.
    void Text(Bytes& out, std::string_view text) {
        writer_.Intern(text);
        writer_.PutText(out, text);
    }

private:
    // The bit pattern is kept, so the value comes back exactly, negative zero and NaN included.
    static void Float(Bytes& out, float f) { PutU32(out, std::bit_cast<uint32_t>(f)); }

    // One varint tells which of nine parts are set: 1 rect, 2 position, 4 rotation, 8 scale, then
    // 16 to 256 for the five Vector2 values in the order of twos. A transform with only position
    // and pivot writes 2 + 64 = 66, then three floats and two floats.
    void Transform(Bytes& out, const TransformDesc& t) {
        const std::optional<core::Vector2>* twos[] = {&t.anchorMin, &t.anchorMax, &t.pivot,
                                                      &t.anchoredPosition, &t.sizeDelta};
        uint32_t bits = t.rect ? 1u : 0u;
        bits |= t.position ? 2u : 0u;
        bits |= t.rotation ? 4u : 0u;
        bits |= t.scale ? 8u : 0u;
        for (size_t i = 0; i < 5; ++i)
            bits |= twos[i]->has_value() ? 16u << i : 0u;
        PutVarint(out, bits);
        for (const std::optional<core::Vector3>* three : {&t.position, &t.rotation, &t.scale}) {
            if (*three) {
                Float(out, (*three)->x);
                Float(out, (*three)->y);
                Float(out, (*three)->z);
            }
        }
        for (const std::optional<core::Vector2>* two : twos) {
            if (*two) {
                Float(out, (*two)->x);
                Float(out, (*two)->y);
            }
        }
    }

    void Props(Bytes& out, const ObjectProps& p) {
        uint8_t bits = 0;
        bits |= p.name ? kName : 0;
        bits |= p.tag ? kTag : 0;
        bits |= p.layer ? kLayer : 0;
        bits |= p.active ? kActive : 0;
        bits |= p.transform ? kTransform : 0;
        // Written ahead of the values, as the decoder must know which of them follow. An object
        // with a name and a layer writes 1 + 4 = 5.
        out.push_back(bits);
        if (p.name)
            Text(out, *p.name);
        if (p.tag)
            Text(out, *p.tag);
        if (p.layer)
            PutVarint(out, static_cast<uint32_t>(*p.layer));
        if (p.active)
            out.push_back(*p.active ? 1 : 0);
        if (p.transform)
            Transform(out, *p.transform);
    }

    void Components(Bytes& out, const std::vector<ComponentDesc>& components) {
        PutVarint(out, components.size());
        for (const ComponentDesc& c : components) {
            Text(out, c.type);
            Text(out, c.id);
            Text(out, c.path);
            // Three states in a byte: 0 not given, 1 given as false, 2 given as true.
            out.push_back(!c.enabled ? 0 : *c.enabled ? 2 : 1);
            PutVarint(out, c.fields.size());
            for (const FieldDesc& f : c.fields) {
                Text(out, f.name);
                out.push_back(f.hasRefs ? 1 : 0);
                writer_.Collect(f.value);
                writer_.Write(out, f.value);
            }
        }
    }

    void Object(Bytes& out, const ObjectDesc& o) {
        Text(out, o.id);
        Props(out, o.props);
        Components(out, o.components);
        PutVarint(out, o.children.size());
        for (const ObjectDesc& child : o.children)
            Object(out, child);
        // The number after the name is the template's place plus one, leaving 0 for no template:
        // the first in the list is written as 1.
        Text(out, o.templateName);
        // The template by its place in the entry's list, which it comes after.
        PutVarint(out, o.templ ? index_.at(o.templ.get()) + 1 : 0);
        PutVarint(out, o.overrides.size());
        for (const OverrideDesc& ov : o.overrides) {
            Text(out, ov.target);
            Text(out, ov.path);
            Props(out, ov.props);
            Components(out, ov.components);
        }
    }

    core::jsoncache::Writer writer_;
    std::map<const TemplateDoc*, size_t> index_;
};

// Rebuilds the documents part by part. Each reading method returns false at the first part that
// does not fit, and what it has filled in by then is to be thrown away.
class Decoder {
public:
    explicit Decoder(std::span<const uint8_t> bytes) : in_(bytes) {}

    core::jsoncache::Reader& in() { return in_; }

    bool Text(std::string& text) {
        std::string_view view;
        if (!in_.Text(view))
            return false;
        text.assign(view);
        return true;
    }

    // A template, which may build only the templates decoded before it. Nothing a check would
    // refuse is taken: objects nest at most as deep as in a checked file, templates too.
    bool Template(const std::string& name) {
        auto t = std::make_shared<TemplateDoc>();
        // Object raises deepest_ while it reads the root. A template that uses no other ends with
        // 0 and nests 1 deep; one that uses it nests 2 deep.
        deepest_ = 0;
        if (!Text(t->name) || t->name != name || !Text(t->file) || !Object(t->root, 0) ||
            deepest_ + 1 > ParseLimits::kMaxTemplateDepth)
            return false;
        depths_.push_back(deepest_ + 1);
        templates.push_back(std::move(t));
        return true;
    }

    bool Scene(SceneDoc& doc) {
        deepest_ = 0;
        return Text(doc.name) && Text(doc.file) &&
               List(doc.objects, [this](ObjectDesc& o) { return Object(o, 0); });
    }

    std::vector<std::shared_ptr<const TemplateDoc>> templates;

private:
    // The parts of a list, each read by one(part). The count is outside input: room is made
    // for what the bytes left could hold at a byte a part, and at most a few thousand parts
    // ahead; the list grows as its parts are read.
    template <class T, class ReadOne>
    bool List(std::vector<T>& out, ReadOne&& one) {
        uint64_t count = 0;
        // Each part takes at least one byte, so a count above the bytes left cannot be true and is
        // refused before room is made.
        if (!in_.Varint(count) || count > in_.Left())
            return false;
        // A count of 1,000,000 backed by enough bytes still reserves 4096 parts; emplace_back
        // makes room for the rest as they are read.
        out.reserve(static_cast<size_t>(std::min<uint64_t>(count, 4096)));
        for (uint64_t i = 0; i < count; ++i) {
            if (!one(out.emplace_back()))
                return false;
        }
        return true;
    }

    bool Float(float& f) {
        uint32_t bits = 0;
        if (!in_.U32(bits))
            return false;
        f = std::bit_cast<float>(bits);
        return true;
    }

    bool Transform(TransformDesc& t) {
        uint64_t bits = 0;
        if (!in_.Varint(bits) || bits >= (1u << 9))
            return false;
        t.rect = (bits & 1u) != 0;
        // Bit 0 was rect. The two loops go on from bit 1 to bit 8 and must visit the parts in the
        // order Encoder::Transform does.
        int bit = 1;
        for (std::optional<core::Vector3>* three : {&t.position, &t.rotation, &t.scale}) {
            if ((bits & (1u << bit++)) != 0) {
                core::Vector3 v;
                if (!Float(v.x) || !Float(v.y) || !Float(v.z))
                    return false;
                *three = v;
            }
        }
        for (std::optional<core::Vector2>* two :
             {&t.anchorMin, &t.anchorMax, &t.pivot, &t.anchoredPosition, &t.sizeDelta}) {
            if ((bits & (1u << bit++)) != 0) {
                core::Vector2 v;
                if (!Float(v.x) || !Float(v.y))
                    return false;
                *two = v;
            }
        }
        return true;
    }

    bool Props(ObjectProps& p) {
        uint8_t bits = 0;
        if (!in_.Byte(bits) || bits >= 32)
            return false;
        if ((bits & kName) != 0 && !Text(p.name.emplace()))
            return false;
        if ((bits & kTag) != 0 && !Text(p.tag.emplace()))
            return false;
        if ((bits & kLayer) != 0) {
            uint64_t layer = 0;
            // Keeping it within 0 to 31 also means the casts below lose nothing.
            if (!in_.Varint(layer) || layer > 31)
                return false;
            p.layer = static_cast<int32_t>(static_cast<uint32_t>(layer));
        }
        if ((bits & kActive) != 0) {
            uint8_t active = 0;
            if (!in_.Byte(active) || active > 1)
                return false;
            p.active = active == 1;
        }
        if ((bits & kTransform) != 0 && !Transform(p.transform.emplace()))
            return false;
        return true;
    }

    bool Field(FieldDesc& f) {
        uint8_t refs = 0;
        if (!Text(f.name) || !in_.Byte(refs) || refs > 1 || !in_.Read(f.value))
            return false;
        f.hasRefs = refs == 1;
        return true;
    }

    bool Component(ComponentDesc& c) {
        uint8_t enabled = 0;
        if (!Text(c.type) || !Text(c.id) || !Text(c.path) || !in_.Byte(enabled) || enabled > 2)
            return false;
        // At 0 the optional stays empty, which keeps "not given" apart from false.
        if (enabled != 0)
            c.enabled = enabled == 2;
        return List(c.fields, [this](FieldDesc& f) { return Field(f); });
    }

    bool Components(std::vector<ComponentDesc>& components) {
        return List(components, [this](ComponentDesc& c) { return Component(c); });
    }

    bool Override(OverrideDesc& ov) {
        return Text(ov.target) && Text(ov.path) && Props(ov.props) && Components(ov.components);
    }

    // Reads in the order Encoder::Object writes. depth is 0 for a template's root or a scene's top
    // object and grows by one for each level of children; it is tested before the children are
    // read, which also bounds the recursion.
    bool Object(ObjectDesc& o, int depth) {
        if (depth > ParseLimits::kMaxObjectDepth || !Text(o.id) || !Props(o.props) ||
            !Components(o.components) || !List(o.children, [this, depth](ObjectDesc& child) {
                return Object(child, depth + 1);
            }))
            return false;
        uint64_t templ = 0;
        // templates holds just those decoded so far, so a template cannot refer to itself or to a
        // later one, and no cycle can form. The number and the name must be both there or both
        // absent.
        if (!Text(o.templateName) || !in_.Varint(templ) || templ > templates.size() ||
            (templ == 0) != o.templateName.empty())
            return false;
        if (templ != 0) {
            // Shared, not copied: objects built from one template point at the same TemplateDoc.
            o.templ = templates[static_cast<size_t>(templ - 1)];
            deepest_ = std::max(deepest_, depths_[static_cast<size_t>(templ - 1)]);
            if (o.templ->name != o.templateName)
                return false;
        }
        return List(o.overrides, [this](OverrideDesc& ov) { return Override(ov); });
    }

    core::jsoncache::Reader in_;
    std::vector<int> depths_;  // how deep each template's instances nest, itself included
    int deepest_ = 0;          // the deepest template met in the part being read
};

// Every template the scene reaches, each after the templates it reaches itself.
void Order(const ObjectDesc& o, std::vector<const TemplateDoc*>& order) {
    // A template goes in after the recursion, hence after what it needs: if the scene uses A and A
    // uses B, the order is B, A. One already listed is skipped with its whole tree, as its own
    // templates are listed before it.
    if (o.templ && std::find(order.begin(), order.end(), o.templ.get()) == order.end()) {
        Order(o.templ->root, order);
        order.push_back(o.templ.get());
    }
    for (const ObjectDesc& child : o.children)
        Order(child, order);
}

std::filesystem::path EntryPathFor(const std::filesystem::path& folder,
                                   const std::string& sceneFile) {
    return core::JsonCache::EntryPath(folder, "checked/" + sceneFile);
}

}  // namespace

TextStamp TextStamp::Of(std::string_view text) {
    return {text.size(), core::JsonCache::Hash(AsBytes(text))};
}

// Lays an entry out as magic, format, build, scene stamp, payload size, payload hash and payload.
// The payload is the texts, the template names with their stamps, the templates and the scene.
std::optional<Bytes> CheckedSceneCache::Encode(const SceneDoc& doc, TextStamp scene,
                                               const std::map<std::string, TextStamp>& templates,
                                               std::string_view build) {
    std::vector<const TemplateDoc*> order;
    for (const ObjectDesc& o : doc.objects)
        Order(o, order);
    Encoder encoder(order);
    Bytes body;
    PutVarint(body, order.size());
    for (const TemplateDoc* t : order) {
        // Without a stamp a later change of the template could not be noticed, so no entry is
        // made.
        const auto stamp = templates.find(t->name);
        if (stamp == templates.end())
            return std::nullopt;
        encoder.Text(body, t->name);
        PutU64(body, stamp->second.size);
        PutU64(body, stamp->second.hash);
    }
    for (const TemplateDoc* t : order)
        encoder.Template(body, *t);
    encoder.Scene(body, doc);
    Bytes payload;
    encoder.texts().WriteTexts(payload);
    payload.insert(payload.end(), body.begin(), body.end());

    Bytes entry(kMagic, kMagic + 4);
    PutU32(entry, kFormat);
    PutVarint(entry, build.size());
    entry.insert(entry.end(), build.begin(), build.end());
    PutU64(entry, scene.size);
    PutU64(entry, scene.hash);
    PutU64(entry, payload.size());
    PutU64(entry, core::JsonCache::Hash(payload));
    entry.insert(entry.end(), payload.begin(), payload.end());
    return entry;
}

// Goes from cheap tests to costly work: header, build and scene stamp, then the payload's hash,
// then the template stamps, and only then the documents.
std::optional<CheckedSceneCache::Entry> CheckedSceneCache::Decode(std::span<const uint8_t> bytes,
                                                                  TextStamp scene,
                                                                  const StampOf& stampOf,
                                                                  std::string_view build) {
    // Eight bytes are the magic and the format; the size test must come first, as memcmp reads
    // four bytes.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return std::nullopt;
    core::jsoncache::Reader header(bytes.subspan(4));
    uint32_t format = 0;
    uint64_t buildSize = 0;
    // The 32 bytes are the four U64 values after the build: the scene's size and hash, then the
    // payload's. Testing for them together with the build's size also keeps the memcmp below
    // within the entry.
    if (!header.U32(format) || format != kFormat || !header.Varint(buildSize) ||
        buildSize != build.size() || header.Left() < buildSize + 32)
        return std::nullopt;
    // The total less what is left is the offset: 4 for the magic, 4 for the format and one byte of
    // build size give 9.
    const size_t buildAt = bytes.size() - header.Left();
    if (std::memcmp(bytes.data() + buildAt, build.data(), build.size()) != 0)
        return std::nullopt;
    header = core::jsoncache::Reader(bytes.subspan(buildAt + build.size()));
    TextStamp written;
    uint64_t payloadSize = 0;
    uint64_t payloadHash = 0;
    if (!header.U64(written.size) || !header.U64(written.hash) || written != scene ||
        !header.U64(payloadSize) || !header.U64(payloadHash) || payloadSize != header.Left())
        return std::nullopt;
    const std::span<const uint8_t> payload = bytes.subspan(bytes.size() - payloadSize);
    if (core::JsonCache::Hash(payload) != payloadHash)
        return std::nullopt;

    Decoder decoder(payload);
    core::jsoncache::Reader& in = decoder.in();
    uint64_t count = 0;
    // A template's name, length and hash take at least 17 bytes.
    if (!in.ReadTexts() || !in.Varint(count) || count > in.Left() / 17)
        return std::nullopt;
    // Every template file as it reads now, before anything is decoded.
    std::vector<std::string> names(static_cast<size_t>(count));
    for (std::string& name : names) {
        TextStamp stamp;
        if (!decoder.Text(name) || !in.U64(stamp.size) || !in.U64(stamp.hash))
            return std::nullopt;
        // A template that stampOf cannot stamp, or stamps differently, makes the whole entry
        // stale, since the entry holds that template's content.
        const std::optional<TextStamp> now = stampOf(name);
        if (!now || *now != stamp)
            return std::nullopt;
    }
    Entry entry;
    for (const std::string& name : names) {
        // Templates come in the order of the names, and a name listed twice fails at emplace.
        if (!decoder.Template(name) ||
            !entry.templates.emplace(name, decoder.templates.back()).second)
            return std::nullopt;
    }
    // Bytes left over after the scene are refused too.
    if (!decoder.Scene(entry.doc) || !in.AtEnd())
        return std::nullopt;
    return entry;
}

std::optional<CheckedSceneCache::Entry> CheckedSceneCache::Read(const std::string& sceneFile,
                                                                TextStamp scene,
                                                                const StampOf& stampOf) {
    const std::filesystem::path folder = core::JsonCache::Folder();
    const std::string& build = core::BuildStamp();
    if (folder.empty() || build.empty())
        return std::nullopt;
    const std::optional<core::jsoncache::FileBytes> bytes =
        core::jsoncache::ReadFileBytes(EntryPathFor(folder, sceneFile), kMaxEntryBytes);
    if (!bytes)
        return std::nullopt;
    return Decode(bytes->bytes(), scene, stampOf, build);
}

// Files the entry under doc.file, so Read finds it only when given that same name as sceneFile.
void CheckedSceneCache::Write(const SceneDoc& doc, TextStamp scene,
                              const std::map<std::string, TextStamp>& templates) {
    const std::filesystem::path folder = core::JsonCache::Folder();
    const std::string& build = core::BuildStamp();
    if (folder.empty() || build.empty())
        return;
    try {
        const std::optional<Bytes> entry = Encode(doc, scene, templates, build);
        if (!entry)
            return;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        core::jsoncache::WriteFileWhole(EntryPathFor(folder, doc.file), *entry);
    } catch (const std::exception&) {
        // Not stored: the next start checks the scene again.
    }
}

}  // namespace engine::scenefile

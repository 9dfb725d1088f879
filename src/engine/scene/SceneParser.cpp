/*
 * Turns the parsed JSON of a scene or template file into checked descriptions, stopping at the
 * first fault with a SceneLoadError. ReadScene and ReadTemplate each make a Reader, whose
 * ObjectEntry walks the objects top down and asks the library for the template of an instance. The
 * library may come back into ReadTemplate with the same stack, so nested templates are read by
 * recursion, while ids and the object count start afresh for each file. ReferencedTemplates only
 * lists names and resolves nothing; its raw JSON form also accepts content that has not been
 * checked yet.
 */
#include "engine/scene/SceneParser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>

#include "core/Json.h"
#include "core/JsonCache.h"
#include "engine/scene/Assets.h"
#include "engine/scene/FieldValues.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/scene/ScenePath.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine::scenefile {
namespace {

using core::Value;

// Plain ASCII ranges instead of std::isalnum keep the answer independent of the locale; the bytes
// of a non-ASCII letter match none of them, so such an id is refused.
bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Holds the state of one file's reading. The library and the stack are references, so both must
// outlive the Reader. A second file needs its own Reader, or its ids would clash with those of the
// first.
class Reader {
public:
    Reader(std::string file, TemplateLibrary& library, std::vector<std::string>& stack)
        : file_(std::move(file)), library_(library), stack_(stack) {}

    // Being noreturn, it lets callers use a value straight after the check that guards it. The
    // path is spelled out only here, so passing a Where down costs little when nothing fails.
    [[noreturn]] void Fail(const Where& path, const std::string& problem) const {
        throw SceneLoadError(file_, path.str(), problem);
    }

    const core::Table& Object(const Value& v, const Where& path) const {
        if (!v.IsTable())
            Fail(path, "expected an object, got " + DescribeJson(v));
        // The reference leads into the table held by v, so v has to stay alive while the caller
        // uses it.
        return *v.AsTable();
    }

    const core::List& Array(const Value& v, const Where& path) const {
        if (!v.IsList())
            Fail(path, "expected an array, got " + DescribeJson(v));
        return *v.AsList();
    }

    // Run before the keys are looked up: Find merely gives null for an absent key, so without this
    // check a misspelt optional key such as "positon" would be ignored silently.
    void CheckKeys(const core::Table& t, std::initializer_list<const char*> allowed,
                   const Where& path) const {
        for (const auto& [key, value] : t) {
            (void)value;
            // A key that is not text is compared, and reported, by the name of its kind.
            const std::string_view k = key.IsText() ? std::string_view(key.AsText())
                                                    : std::string_view(core::KindName(key.kind()));
            const bool known =
                std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; });
            if (!known)
                Fail(path, "unknown key '" + std::string(k) + "'");
        }
    }

    std::string Text(const Value& v, const Where& path) const {
        if (!v.IsText())
            Fail(path, "expected text, got " + DescribeJson(v));
        return v.AsText();
    }

    bool Bool(const Value& v, const Where& path) const {
        if (!v.IsBool())
            Fail(path, "expected a boolean, got " + DescribeJson(v));
        return v.AsBool();
    }

    float Number(const Value& v, const Where& path) const {
        if (!v.IsNumber())
            Fail(path, "expected a number, got " + DescribeJson(v));
        const double d = v.ToDouble();
        // The bound lies just under the largest float, so the cast below stays in range: 1e39 is a
        // valid double but is refused here.
        if (!std::isfinite(d) || std::fabs(d) > 3.4e38)
            Fail(path, "number out of range");
        return static_cast<float>(d);
    }

    int32_t Layer(const Value& v, const Where& path) const {
        if (!v.IsNumber())
            Fail(path, "expected a number, got " + DescribeJson(v));
        const double d = v.ToDouble();
        // The first test refuses fractions and also NaN, which is unequal to itself; infinity
        // falls to the upper bound. So 2.0 passes as 2, while 2.5, -1 and 32 fail.
        if (d != std::floor(d) || d < 0 || d > 31)
            Fail(path, "a layer is a whole number from 0 to 31");
        return static_cast<int32_t>(d);
    }

    // [x, y] or [x, y, z]; a missing z takes zDefault.
    core::Vector3 Vector(const Value& v, const Where& path, size_t minCount, size_t maxCount,
                         float zDefault) const {
        const core::List& list = Array(v, path);
        // This also protects the array below, which has room for three numbers: a caller must not
        // pass a maxCount above 3.
        if (list.Count() < minCount || list.Count() > maxCount) {
            Fail(path, minCount == maxCount ? "expected " + std::to_string(minCount) + " numbers"
                                            : "expected " + std::to_string(minCount) + " to " +
                                                  std::to_string(maxCount) + " numbers");
        }
        // Slots that the list does not fill keep these values. With zDefault 1, [4, 5] becomes (4,
        // 5, 1), while [4, 5, 6] overwrites all three.
        float c[3] = {0.0f, 0.0f, zDefault};
        for (size_t i = 0; i < list.Count(); ++i)
            c[i] = Number(list[i], Where(path, i));
        return {c[0], c[1], c[2]};
    }

    core::Vector2 Vector2(const Value& v, const Where& path) const {
        return core::Vector2(Vector(v, path, 2, 2, 0.0f));
    }

    // Not const, because each accepted id is remembered. Objects and components share the one set,
    // so a component cannot reuse an object's id within a file, though another file may use the
    // same one.
    std::string Id(const Value& v, const Where& path) {
        const std::string id = Text(v, path);
        if (id.empty() || id.size() > 128 || !std::all_of(id.begin(), id.end(), IsIdChar))
            Fail(path, "an id is made of letters, digits, '_' and '-'");
        // insert reports false in its second member when the id was already there, so the lookup
        // and the recording are one step.
        if (!ids_.insert(id).second)
            Fail(path, "id '" + id + "' is used twice in this file");
        return id;
    }

    // Reads both kinds of transform. The rect flag widens the allowed keys, so "pivot" in a plain
    // transform fails as an unknown key. A key that is absent leaves its member as TransformDesc
    // sets it up.
    TransformDesc Transform(const Value& v, const std::string& path, bool rect) const {
        const core::Table& t = Object(v, path);
        if (rect) {
            CheckKeys(t,
                      {"position", "rotation", "scale", "anchorMin", "anchorMax", "pivot",
                       "anchoredPosition", "sizeDelta"},
                      path);
        } else {
            CheckKeys(t, {"position", "rotation", "scale"}, path);
        }
        TransformDesc d;
        d.rect = rect;
        // Two numbers are enough: [3, 4] gives (3, 4, 0).
        if (const Value* p = t.Find("position"))
            d.position = Vector(*p, Where(path, "position"), 2, 3, 0.0f);
        if (const Value* r = t.Find("rotation")) {
            // A lone number is the rotation about z, the only one a 2D scene usually needs.
            d.rotation = r->IsNumber()
                             ? core::Vector3(0.0f, 0.0f, Number(*r, Where(path, "rotation")))
                             : Vector(*r, Where(path, "rotation"), 3, 3, 0.0f);
        }
        // A missing z is 1 here, not 0 as for a position, so that [2, 2] becomes (2, 2, 1) and
        // does not flatten the object along z.
        if (const Value* s = t.Find("scale"))
            d.scale = Vector(*s, Where(path, "scale"), 2, 3, 1.0f);
        if (!rect)
            return d;
        if (const Value* a = t.Find("anchorMin"))
            d.anchorMin = Vector2(*a, Where(path, "anchorMin"));
        if (const Value* a = t.Find("anchorMax"))
            d.anchorMax = Vector2(*a, Where(path, "anchorMax"));
        if (const Value* a = t.Find("pivot"))
            d.pivot = Vector2(*a, Where(path, "pivot"));
        if (const Value* a = t.Find("anchoredPosition"))
            d.anchoredPosition = Vector2(*a, Where(path, "anchoredPosition"));
        if (const Value* a = t.Find("sizeDelta"))
            d.sizeDelta = Vector2(*a, Where(path, "sizeDelta"));
        return d;
    }

    // Shared by objects and overrides. It writes only the members whose keys are present and
    // leaves the rest of props as they were. It does not look for unknown keys, so callers run
    // CheckKeys first.
    void Props(const core::Table& t, const std::string& path, ObjectProps& props) const {
        if (const Value* v = t.Find("name"))
            props.name = Text(*v, Where(path, "name"));
        if (const Value* v = t.Find("tag"))
            props.tag = Text(*v, Where(path, "tag"));
        if (const Value* v = t.Find("layer"))
            props.layer = Layer(*v, Where(path, "layer"));
        if (const Value* v = t.Find("active"))
            props.active = Bool(*v, Where(path, "active"));
        const Value* plain = t.Find("transform");
        const Value* rect = t.Find("rectTransform");
        // Both keys fill the same props.transform, so accepting both would let the second
        // overwrite the first without a word.
        if (plain && rect)
            Fail(path, "give either 'transform' or 'rectTransform', not both");
        if (plain)
            props.transform = Transform(*plain, Join(path, "transform"), false);
        if (rect)
            props.transform = Transform(*rect, Join(path, "rectTransform"), true);
    }

    // Marks references and checks their shape: {"ref": "#id" or "a/b", "component": "Type"}.
    bool CheckRefs(const Value& v, const Where& path, int depth) const {
        // Bounds the recursion. The field's own value is at depth 0, so 33 levels pass and the
        // next one fails.
        if (depth > 32)
            Fail(path, "value nested too deeply");
        if (v.IsTable()) {
            const core::Table& t = *v.AsTable();
            // The mere presence of "ref" makes a table a reference; other keys beside it, except
            // "component", are then an error. Only the shape is checked here, not whether the
            // target exists.
            if (t.Contains("ref")) {
                CheckKeys(t, {"ref", "component"}, path);
                const std::string ref = Text(t.Get("ref"), Where(path, "ref"));
                if (ref.empty())
                    Fail(Where(path, "ref"), "empty reference");
                if (const Value* c = t.Find("component"))
                    Text(*c, Where(path, "component"));
                return true;
            }
            bool any = false;
            // The recursive call stands left of the || on purpose. With any first,
            // short-circuiting would skip the check of every item after the first reference found.
            for (const auto& [key, item] : t)
                any = CheckRefs(item,
                                Where(path, key.IsText() ? std::string_view(key.AsText())
                                                         : std::string_view("?")),
                                depth + 1) ||
                      any;
            return any;
        }
        if (v.IsList()) {
            bool any = false;
            const core::List& list = *v.AsList();
            // As with tables, the call comes before any, so [{"ref": "a"}, {"ref": ""}] still
            // fails on its second item.
            for (size_t i = 0; i < list.Count(); ++i)
                any = CheckRefs(list[i], Where(path, i), depth + 1) || any;
            return any;
        }
        return false;
    }

    // allowId is false for the components of template instances and of overrides, where an "id"
    // key is refused by CheckKeys; the later lookup of "id" therefore finds one only where it is
    // permitted.
    ComponentDesc Component(const Value& v, const std::string& path, bool allowId) {
        const core::Table& t = Object(v, path);
        if (allowId) {
            CheckKeys(t, {"type", "id", "enabled", "fields"}, path);
        } else {
            CheckKeys(t, {"type", "enabled", "fields"}, path);
        }
        ComponentDesc c;
        // Kept because the path is rebuilt from it later: FieldPath joins it with "fields" and the
        // field's name.
        c.path = path;
        const Value* type = t.Find("type");
        if (!type)
            Fail(path, "missing 'type'");
        c.type = Text(*type, Where(path, "type"));
        if (const Value* id = t.Find("id"))
            c.id = Id(*id, Where(path, "id"));
        if (const Value* e = t.Find("enabled"))
            c.enabled = Bool(*e, Where(path, "enabled"));
        if (const Value* fields = t.Find("fields")) {
            const std::string fieldsPath = Join(path, "fields");
            for (const auto& [key, value] : Object(*fields, fieldsPath)) {
                FieldDesc f;
                f.name = key.AsText();
                f.value = value;
                // The value is stored as raw JSON without matching it to a field type; hasRefs
                // records whether a reference sits anywhere inside it, however deep.
                f.hasRefs = CheckRefs(value, Join(fieldsPath, f.name), 0);
                c.fields.push_back(std::move(f));
            }
        }
        return c;
    }

    // A missing list yields no components, the same as an empty one.
    std::vector<ComponentDesc> Components(const core::Table& t, const std::string& path,
                                          bool allowId) {
        std::vector<ComponentDesc> out;
        if (const Value* list = t.Find("components")) {
            const std::string listPath = Join(path, "components");
            const core::List& items = Array(*list, listPath);
            for (size_t i = 0; i < items.Count(); ++i)
                out.push_back(Component(items[i], Index(listPath, i), allowId));
        }
        return out;
    }

    // Takes neither "children" nor "template", so an override cannot bring in another template;
    // this is why CollectTemplates need not look into overrides.
    OverrideDesc Override(const Value& v, const std::string& path) {
        const core::Table& t = Object(v, path);
        CheckKeys(t,
                  {"target", "name", "tag", "layer", "active", "transform", "rectTransform",
                   "components"},
                  path);
        OverrideDesc o;
        o.path = path;
        if (const Value* target = t.Find("target"))
            o.target = Text(*target, Where(path, "target"));
        Props(t, path, o.props);
        o.components = Components(t, path, false);
        return o;
    }

    // Reads one object and, by recursion, everything below it. The depth and count limits are
    // tested before any of its content is read, so a runaway file stops early.
    ObjectDesc ObjectEntry(const Value& v, const std::string& path, int depth) {
        // The top object has depth 0, so a chain of 65 objects is accepted and the 66th fails.
        if (depth > ParseLimits::kMaxObjectDepth)
            Fail(path, "objects nested too deeply");
        // Counts every object of the file, children included, but not those inside the templates
        // it names, since each template file has a Reader of its own.
        if (++objectCount_ > ParseLimits::kMaxObjectsPerFile)
            Fail(path, "too many objects in one file");
        const core::Table& t = Object(v, path);
        ObjectDesc d;
        // The key alone decides which format applies, whatever its value; "overrides" on an object
        // without a template is thus an unknown key.
        const bool isInstance = t.Contains("template");
        if (isInstance) {
            CheckKeys(t,
                      {"template", "id", "name", "tag", "layer", "active", "transform",
                       "rectTransform", "components", "children", "overrides"},
                      path);
        } else {
            CheckKeys(t,
                      {"id", "name", "tag", "layer", "active", "transform", "rectTransform",
                       "components", "children"},
                      path);
        }
        if (const Value* id = t.Find("id"))
            d.id = Id(*id, Where(path, "id"));
        Props(t, path, d.props);
        d.components = Components(t, path, !isInstance);
        if (const Value* children = t.Find("children")) {
            const std::string listPath = Join(path, "children");
            const core::List& items = Array(*children, listPath);
            for (size_t i = 0; i < items.Count(); ++i)
                d.children.push_back(ObjectEntry(items[i], Index(listPath, i), depth + 1));
        }
        // Left to the end so that faults in the object's own properties, components, children and
        // overrides are reported before its template is fetched.
        if (isInstance) {
            const std::string templPath = Join(path, "template");
            d.templateName = Text(t.Get("template"), templPath);
            if (!Assets::IsValidName(d.templateName))
                Fail(templPath, "invalid template name '" + d.templateName + "'");
            if (const Value* overrides = t.Find("overrides")) {
                const std::string listPath = Join(path, "overrides");
                const core::List& items = Array(*overrides, listPath);
                for (size_t i = 0; i < items.Count(); ++i)
                    d.overrides.push_back(Override(items[i], Index(listPath, i)));
            }
            // The stack holds the templates being read around this object: none in a scene file,
            // one in a template that a scene names. With 16 already open another is refused, which
            // bounds the recursion through the library.
            if (stack_.size() >= static_cast<size_t>(ParseLimits::kMaxTemplateDepth))
                Fail(templPath, "templates nested too deeply");
            // May read and check a whole further file before returning. The file and path go along
            // so that a missing template or a cycle is reported at this place.
            d.templ = library_.Get(d.templateName, stack_, file_, templPath);
        }
        return d;
    }

private:
    std::string file_;
    TemplateLibrary& library_;
    std::vector<std::string>& stack_;
    std::set<std::string> ids_;
    size_t objectCount_ = 0;
};

// Works on JSON that may not have been checked, so it steps over anything of the wrong shape
// instead of throwing; reading the file properly reports those faults. The depth cut matches
// ObjectEntry's limit and bounds the recursion.
void CollectTemplates(const Value& object, std::vector<std::string>& out, int depth) {
    if (!object.IsTable() || depth > ParseLimits::kMaxObjectDepth)
        return;
    const core::Table& t = *object.AsTable();
    if (const Value* name = t.Find("template"); name && name->IsText()) {
        // A linear search keeps the names in the order they first appear, which a set would lose.
        if (std::find(out.begin(), out.end(), name->AsText()) == out.end())
            out.push_back(name->AsText());
    }
    if (const Value* children = t.Find("children"); children && children->IsList()) {
        for (const Value& child : *children->AsList())
            CollectTemplates(child, out, depth + 1);
    }
}

// CollectTemplates over the checked objects: an instance's template, then its own children's.
void CollectTemplates(const ObjectDesc& object, std::vector<std::string>& out) {
    // An empty templateName marks a plain object. No depth guard is needed for objects built by
    // ObjectEntry, which has already limited their nesting.
    if (!object.templateName.empty() &&
        std::find(out.begin(), out.end(), object.templateName) == out.end())
        out.push_back(object.templateName);
    for (const ObjectDesc& child : object.children)
        CollectTemplates(child, out);
}

}  // namespace

Value ParseJsonFile(const std::string& file, std::string_view text) {
    try {
        return core::JsonCache::Parse(file, text);
    } catch (const core::JsonError& e) {
        // Clamped so that the loop below cannot run past the text, whatever position the error
        // carries.
        const size_t end = std::min(e.position(), text.size());
        size_t line = 1;
        size_t column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw SceneLoadError(file, "",
                             "JSON syntax error at line " + std::to_string(line) + ", column " +
                                 std::to_string(column) + ": " + e.what());
    }
}

// Serves both file kinds without being told which it has: scenes keep their objects under
// "objects", templates a single one under "root". A root that is not an object gives an empty
// list.
std::vector<std::string> ReferencedTemplates(const Value& root) {
    std::vector<std::string> names;
    if (!root.IsTable())
        return names;
    const core::Table& t = *root.AsTable();
    if (const Value* objects = t.Find("objects"); objects && objects->IsList()) {
        for (const Value& o : *objects->AsList())
            CollectTemplates(o, names, 0);
    }
    if (const Value* r = t.Find("root"))
        CollectTemplates(*r, names, 0);
    return names;
}

std::vector<std::string> ReferencedTemplates(const SceneDoc& doc) {
    std::vector<std::string> names;
    for (const ObjectDesc& o : doc.objects)
        CollectTemplates(o, names);
    return names;
}

std::vector<std::string> ReferencedTemplates(const TemplateDoc& doc) {
    std::vector<std::string> names;
    CollectTemplates(doc.root, names);
    return names;
}

SceneDoc ReadScene(const std::string& name, const std::string& file, const Value& root,
                   TemplateLibrary& library) {
    // Starts empty because a scene is not itself a template; the library adds a name for each
    // template while it is being read.
    std::vector<std::string> stack;
    Reader reader(file, library, stack);
    const core::Table& t = reader.Object(root, "");
    reader.CheckKeys(t, {"objects"}, "");
    SceneDoc doc;
    doc.name = name;
    doc.file = file;
    // The list is optional: without it the scene is valid and simply has no objects.
    if (const Value* objects = t.Find("objects")) {
        const core::List& items = reader.Array(*objects, "objects");
        for (size_t i = 0; i < items.Count(); ++i)
            doc.objects.push_back(reader.ObjectEntry(items[i], Index("objects", i), 0));
    }
    return doc;
}

// The caller must already have put this template's name on the stack, as TemplateLibrary::Get
// does; otherwise a template that names itself would not be noticed as a cycle.
TemplateDoc ReadTemplate(const std::string& name, const std::string& file, const Value& root,
                         TemplateLibrary& library, std::vector<std::string>& stack) {
    Reader reader(file, library, stack);
    const core::Table& t = reader.Object(root, "");
    reader.CheckKeys(t, {"root"}, "");
    const Value* rootObject = t.Find("root");
    // Unlike a scene's "objects", "root" is required. Fail does not return, so rootObject is not
    // null below.
    if (!rootObject)
        reader.Fail("", "missing 'root'");
    TemplateDoc doc;
    doc.name = name;
    doc.file = file;
    doc.root = reader.ObjectEntry(*rootObject, "root", 0);
    return doc;
}

}  // namespace engine::scenefile

/*
 * Exercises the reflection registry with a small hierarchy of test classes: registering them,
 * creating objects by name, and reading and writing members through core::Value. The fixture
 * registers the classes before each test, and the tests then look them up by name or by type.
 * Several tests check the exact error texts, which name the class and the member. The later ones
 * call a member's accessors directly, including on objects whose base parts lie at different
 * offsets.
 */
#include <gtest/gtest.h>

#include "core/Reflect.h"

namespace {

enum class Side { Left = 0, Right = 1 };

struct Unit : core::Reflectable {
    int life = 10;
    std::string name = "unit";
    float speed = 1.5f;
    Side side = Side::Left;
    std::vector<int> levels;
    core::Vector2 position;
    core::Color tint = core::Color::white();
    int Armor() const { return armor; }
    // Clamps negatives to 0. A write that bypassed the setter would leave -5 in the field, which
    // is how GetAndSetByName tells the two routes apart.
    void SetArmor(int a) { armor = a < 0 ? 0 : a; }
    int armor = 0;
};

struct Hero : Unit {
    int64_t gold = 0;
    std::shared_ptr<Unit> pet;
};

// The pure virtual function makes this class impossible to instantiate, so it can be registered
// but Create must refuse it.
struct Abstract : core::Reflectable {
    virtual void F() = 0;
};

// Not registered by the fixture; it stands for an object of the wrong class in the tests below.
struct Unrelated : core::Reflectable {};

// Can run repeatedly: registering a type again under its own name replaces its member list instead
// of adding to it. Unit comes before Hero, which names it as its base. "doubleLife" has a getter
// only and is therefore read-only.
void RegisterAll() {
    core::Reflect::Register<Unit>("TestUnit")
        .Member("life", &Unit::life)
        .Member("name", &Unit::name)
        .Member("speed", &Unit::speed)
        .Member("side", &Unit::side)
        .Member("levels", &Unit::levels)
        .Member("position", &Unit::position)
        .Member("tint", &Unit::tint)
        .Property("armor", &Unit::Armor, &Unit::SetArmor)
        .Property("doubleLife", [](const Unit& u) { return u.life * 2; });
    core::Reflect::Register<Hero>("TestHero")
        .Base<Unit>()
        .Member("gold", &Hero::gold)
        .Member("pet", &Hero::pet);
    core::Reflect::Register<Abstract>("TestAbstract");
}

class ReflectTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAll(); }
};

TEST_F(ReflectTest, MembersInDeclarationOrderBaseFirst) {
    const core::ReflectClass* hero = core::Reflect::Find("TestHero");
    ASSERT_NE(hero, nullptr);
    std::vector<std::string> names;
    // Type names follow the value's form and not the registered name: int64_t is "long", a vector
    // of int is "List<int>", and the shared_ptr to Unit is "Unit" although that class is
    // registered as "TestUnit".
    for (const auto& m : hero->Members()) {
        names.push_back(m.name + ":" + m.typeName);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"life:int", "name:string", "speed:float", "side:Side",
                                        "levels:List<int>", "position:Vector2", "tint:Color",
                                        "armor:int", "doubleLife:int", "gold:long", "pet:Unit"}));
    EXPECT_TRUE(hero->IsA(*core::Reflect::Find("TestUnit")));
    EXPECT_EQ(core::Reflect::FindByType<Hero>(), hero);
}

TEST_F(ReflectTest, GetAndSetByName) {
    const core::ObjectPtr object = core::Reflect::Create("TestHero");
    // The reference cast throws std::bad_cast if Create built some other type.
    auto& hero = dynamic_cast<Hero&>(*object);
    core::Reflect::Set(hero, "life", 42.0);  // JSON numbers are doubles
    core::Reflect::Set(hero, "name", "Ana");
    core::Reflect::Set(hero, "speed", 3);
    core::Reflect::Set(hero, "side", 1.0);
    core::Reflect::Set(hero, "levels", core::Value::List({1.0, 2.0}));
    core::Reflect::Set(hero, "position", core::Value::Table({{"x", 1.0}, {"y", 2.0}}));
    // The last two hex digits are the alpha: 0x80 is 128, so tint.a becomes 128/255, about 0.502.
    core::Reflect::Set(hero, "tint", "#FF000080");
    core::Reflect::Set(hero, "armor", -5);  // through the setter
    // 2^40 does not fit in 32 bits, so a conversion that passed through int would lose it.
    core::Reflect::Set(hero, "gold", core::Value(int64_t{1} << 40));
    EXPECT_EQ(hero.life, 42);
    EXPECT_EQ(hero.name, "Ana");
    EXPECT_EQ(hero.speed, 3.0f);
    EXPECT_EQ(hero.side, Side::Right);
    EXPECT_EQ(hero.levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(hero.position, core::Vector2(1, 2));
    EXPECT_NEAR(hero.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(hero.armor, 0);
    EXPECT_EQ(hero.gold, int64_t{1} << 40);

    EXPECT_EQ(core::Reflect::Get(hero, "life"), core::Value(42));
    // The getter is computed from the current life, so 42 set above reads as 84 here.
    EXPECT_EQ(core::Reflect::Get(hero, "doubleLife"), core::Value(84));
    // An enum reads back as its integer value.
    EXPECT_EQ(core::Reflect::Get(hero, "side"), core::Value(1));
    EXPECT_EQ(core::Reflect::Get(hero, "levels").AsTypedList().elementType, "int");
}

// Each case gives one refused write and its full message. Inherited members such as "life" are
// reported under TestHero, the class of the object, and not under TestUnit that declares them.
// List errors also carry the zero-based position of the bad element, as in "[1]".
TEST_F(ReflectTest, ErrorsNameTheClassAndMember) {
    Hero hero;
    struct Case {
        const char* member;
        core::Value value;
        const char* message;
    } cases[] = {
        {"nope", 1, "TestHero.nope: no such member"},
        {"life", "ten", "TestHero.life: expected int, got Text"},
        {"life", 2.5, "TestHero.life: expected int, got 2.5 (not an integer in range)"},
        {"life", 3e10, "TestHero.life: expected int, got 30000000000 (out of range)"},
        {"doubleLife", 1, "TestHero.doubleLife: the member is read-only"},
        {"levels", core::Value::List({1, "x"}), "TestHero.levels: [1]: expected int, got Text"},
        {"position", core::Value::List({1.0}),
         "TestHero.position: expected Vector2, got a list of 1 numbers"},
        {"pet", std::make_shared<Unrelated>(), "TestHero.pet: expected Unit, got Object"},
    };
    for (const Case& c : cases) {
        try {
            core::Reflect::Set(hero, c.member, c.value);
            ADD_FAILURE() << "accepted " << c.member;
        } catch (const core::ReflectError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.className(), "TestHero");
            EXPECT_EQ(e.memberName(), c.member);
            // The full message is class, member and problem joined, so a caller can rebuild it
            // from the parts.
            EXPECT_EQ("TestHero." + e.memberName() + ": " + e.problem(), e.what());
        }
    }
    // The failed writes to life must leave its initial value untouched.
    EXPECT_EQ(hero.life, 10);  // nothing half-set
}

TEST_F(ReflectTest, CreatesOnlyRegisteredConcreteClasses) {
    EXPECT_THROW(core::Reflect::Create("NoSuchClass"), core::ReflectError);
    EXPECT_THROW(core::Reflect::Create("TestAbstract"), core::ReflectError);
    Unrelated unrelated;
    EXPECT_THROW(core::Reflect::Get(unrelated, "life"), core::ReflectError);
    // A class's own accessors refuse an object of another class.
    EXPECT_THROW(core::Reflect::Find("TestUnit")->Get(unrelated, "life"), core::ReflectError);
    // The same name cannot be taken by another type.
    EXPECT_THROW(core::Reflect::Register<Unrelated>("TestUnit"), core::ReflectError);
}

// A member's own accessors, called with an object of another class (the serializer and the
// copies call them directly), refuse it by the name of the class the member was declared in.
TEST_F(ReflectTest, AMembersAccessorsRefuseAnObjectOfAnotherClass) {
    const core::ReflectClass* hero = core::Reflect::Find("TestHero");
    Unrelated unrelated;
    // Covers three kinds of accessor: an inherited field, an inherited property with getter and
    // setter, and a field of Hero itself.
    for (const char* name : {"life", "armor", "gold"}) {
        SCOPED_TRACE(name);
        const core::ReflectMember* m = hero->FindMember(name);
        ASSERT_NE(m, nullptr);
        // The std::string around "gold" makes this compare characters; two const char pointers
        // would compare addresses.
        const std::string expected = std::string("the object is not a ") +
                                     (name == std::string("gold") ? "TestHero" : "TestUnit");
        try {
            m->get(unrelated);
            ADD_FAILURE() << "read";
        } catch (const core::ReflectError& e) {
            EXPECT_EQ(e.what(), expected);
        }
        try {
            m->set(unrelated, core::Value(1));
            ADD_FAILURE() << "written";
        } catch (const core::ReflectError& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
    // Through the class, the refusal names the class and member asked for.
    try {
        // Here the message says TestHero even though life was declared in TestUnit, in contrast to
        // the direct accessor calls above.
        hero->Set(unrelated, *hero->FindMember("life"), core::Value(1));
        ADD_FAILURE() << "written";
    } catch (const core::ReflectError& e) {
        EXPECT_STREQ(e.what(), "TestHero.life: the object is not a TestHero");
    }
}

// A member's accessors remember the casts of the types met last. With a virtual base, where the
// class's part lies from its Reflectable differs from one most-derived type to the next: each
// object, met in turn, gets its own field and nothing beside it.
// Marker comes first so that the virtual base cannot share its address with Shared's.
struct Marker {
    virtual ~Marker() = default;
};
struct Shared : Marker, virtual core::Reflectable {
    int life = 1;
};
// Adds no data, so its Shared part sits at the start of the object.
struct Near : Shared {};
struct Padding {
    virtual ~Padding() = default;
    double pad[5] = {};
};
// Padding comes before Shared in the base list and pushes the Shared part away from the start of
// the object, with neighbours on either side that a misplaced write could hit.
struct Far : Padding, Shared {
    double more = 7;  // too wide for the spare bytes after life: it moves the virtual base
};

// Gives the signed distance in bytes from the Reflectable base to the Shared part. The base is
// virtual, so the conversion finds it through the object at run time, and the result depends on
// the most-derived type.
std::ptrdiff_t SharedOffset(Shared& object) {
    core::Reflectable& base = object;
    return reinterpret_cast<char*>(&object) - reinterpret_cast<char*>(&base);
}

TEST_F(ReflectTest, AnAccessorTakesEachObjectsOwnPartWhateverTypeCameBefore) {
    core::Reflect::Register<Shared>("TestShared").Member("life", &Shared::life);
    const core::ReflectMember* life = core::Reflect::Find("TestShared")->FindMember("life");
    ASSERT_NE(life, nullptr);
    Near near;
    Far far;
    // With equal offsets, an accessor that reused one type's cast for the other would still pass,
    // and the test would prove nothing.
    ASSERT_NE(SharedOffset(near), SharedOffset(far)) << "the fixture must place the part apart";
    Unrelated unrelated;
    // The first round meets each type fresh and later rounds meet them again after the others. The
    // values differ by object and by round, so a write that lands in the wrong object or is
    // skipped shows up.
    for (int round = 0; round < 3; ++round) {
        life->set(near, core::Value(10 + round));
        life->set(far, core::Value(20 + round));
        // Refusing the wrong type between valid ones checks that a failed cast is neither
        // remembered as good nor disturbs the next round.
        EXPECT_THROW(life->set(unrelated, core::Value(0)), core::ReflectError);
        EXPECT_EQ(near.life, 10 + round);
        EXPECT_EQ(far.life, 20 + round);
        EXPECT_EQ(life->get(near), core::Value(10 + round));
        EXPECT_EQ(life->get(far), core::Value(20 + round));
    }
    // The data around the Shared part must keep its initial values; a write at the wrong offset
    // could land here.
    EXPECT_EQ(far.more, 7);
    for (double d : far.pad) {
        EXPECT_EQ(d, 0.0);
    }
}

// Pointers to a ReflectClass must stay valid across a new registration, because callers hold on to
// them as "before" does here. Only the contents change: nine members, then one, then nine again.
TEST_F(ReflectTest, ReRegisteringRebuildsInPlace) {
    const core::ReflectClass* before = core::Reflect::Find("TestUnit");
    core::Reflect::Register<Unit>("TestUnit").Member("life", &Unit::life);
    EXPECT_EQ(core::Reflect::Find("TestUnit"), before);
    EXPECT_EQ(before->Members().size(), 1u);
    // Restores the full list, seven fields and two properties, which also proves that rebuilding
    // does not append.
    RegisterAll();
    EXPECT_EQ(before->Members().size(), 9u);
}

}  // namespace

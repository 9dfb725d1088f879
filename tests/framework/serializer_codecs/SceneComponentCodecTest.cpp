/*
 * Checks that components survive a trip through the scene codecs as parts of a whole object tree.
 * The tests build an object, encode it with one serializer, decode it with another and compare
 * properties, shared references and component counts. Two further tests call SceneSerializer
 * directly, to fix the sizes of single bodies and to see malformed collider records refused. The
 * fixture registers the codecs before each test.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "framework/serializer_codecs/SceneCodecTestSupport.h"
#include "framework/serializer_codecs/SceneComponents.h"
#include "serializer/OstrelExceptions.h"

namespace Ostrel {
namespace {

using SceneComponentCodecTest = frameworktest::SceneCodecTest;

// Wraps the raw pointer that the engine hands out as a value that shares ownership. The object
// must already be held by a shared_ptr, or shared_from_this throws.
core::Value Of(engine::Object* object) {
    return core::Value(object->shared_from_this());
}

// The message as text, to look for the names it holds.
std::string RecordText(const core::Bytes& message) {
    return std::string(message.begin(), message.end());
}

TEST_F(SceneComponentCodecTest, ABoxColliderWithoutMaterialCarriesTheColliderRecordName) {
    engine::GameObject* go = engine::GameObject::Create("crate");
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->center = {1, 2, 3};
    box->size = {4, 5, 6};
    Serializer writer;
    const core::Bytes bytes = writer.Encode(Of(go));
    const std::string text = RecordText(bytes);
    EXPECT_NE(text.find("Collider"), std::string::npos);
    EXPECT_NE(text.find("BoxCollider"), std::string::npos);
    // An unset material is left out of the record altogether and not written as an empty entry, so
    // not even its name appears.
    EXPECT_EQ(text.find("sharedMaterial"), std::string::npos);

    Serializer reader;
    reader.AllowSceneKinds(true);
    auto back = reader.Decode(bytes).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->componentCount(), 2u) << "a transform and a collider: two records";
    auto* b = back->GetComponent<BoxCollider>();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isTrigger);
    EXPECT_EQ(b->center, (core::Vector3{1, 2, 3}));
    EXPECT_EQ(b->size, (core::Vector3{4, 5, 6}));
}

// Puts one of each component on a single object, so the reader has to find the end of every record
// exactly to reach the next one.
TEST_F(SceneComponentCodecTest, ThreeDimensionalRecordsRoundTrip) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("rock");
    auto physics = std::make_shared<PhysicsMaterial>();
    physics->bounciness = 0.75f;
    auto material = engine::Material::Create("Diffuse");

    engine::GameObject* go = engine::GameObject::Create("world");
    go->AddComponent<MeshHolder>()->sharedMesh = mesh;
    auto* drawer = go->AddComponent<MeshDrawer>();
    drawer->receiveShadows = false;
    // The same material twice, to see that both slots still hold one object after reading.
    drawer->sharedMaterials = {material, material};
    auto* body = go->AddComponent<RigidBody3D>();
    body->mass = 4;
    body->useGravity = false;
    body->constraints = 8;
    body->velocity = {1, 0, 0};
    auto* projector = go->AddComponent<Projector>();
    projector->aspectRatio = 2;
    projector->material = material;
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 3;
    sphere->sharedMaterial = physics;
    go->AddComponent<Terrain>()->treeDistance = 12;
    auto* emitter = go->AddComponent<ParticleEmitter>();
    emitter->shape = "Ellipsoid";
    emitter->maxSize = 9;
    // A child that uses its parent's mesh, so the mesh is referred to from two different objects
    // in one message.
    engine::GameObject* twin = engine::GameObject::Create("twin", go->transform());
    twin->AddComponent<MeshHolder>()->sharedMesh = mesh;

    auto back = RoundTrip(Of(go)).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    auto* holder = back->GetComponent<MeshHolder>();
    ASSERT_TRUE(holder && holder->sharedMesh);
    EXPECT_EQ(holder->sharedMesh->name(), "rock");
    auto* twinHolder = back->transform()->GetChild(0)->gameObject()->GetComponent<MeshHolder>();
    ASSERT_TRUE(twinHolder);
    // Compares pointers and not contents: two equal copies of the mesh would fail here.
    EXPECT_EQ(twinHolder->sharedMesh, holder->sharedMesh) << "one mesh, read once";
    auto* d = back->GetComponent<MeshDrawer>();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->receiveShadows);
    ASSERT_EQ(d->sharedMaterials.size(), 2u);
    EXPECT_EQ(d->sharedMaterials[0], d->sharedMaterials[1]);
    auto* b = back->GetComponent<RigidBody3D>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->mass, 4.0f);
    EXPECT_FALSE(b->useGravity);
    EXPECT_FALSE(b->freezeRotation);
    // The recorded constraints, velocity and mass must win over whatever state the reader gives a
    // body while it builds the object.
    EXPECT_EQ(b->constraints, 8) << "the recorded state replaces the still one";
    EXPECT_EQ(b->velocity, (core::Vector3{1, 0, 0}));
    auto* p = back->GetComponent<Projector>();
    ASSERT_TRUE(p && p->material);
    EXPECT_EQ(p->aspectRatio, 2.0f);
    auto* s = back->GetComponent<SphereCollider>();
    ASSERT_TRUE(s && s->sharedMaterial);
    EXPECT_EQ(s->radius, 3.0f);
    EXPECT_EQ(s->sharedMaterial->bounciness, 0.75f);
    ASSERT_TRUE(back->GetComponent<Terrain>());
    EXPECT_EQ(back->GetComponent<Terrain>()->treeDistance, 12.0f);
    auto* e = back->GetComponent<ParticleEmitter>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->shape, "Ellipsoid");
    EXPECT_EQ(e->maxSize, 9.0f);
}

TEST_F(SceneComponentCodecTest, ASkinnedMeshCarriesItsOwnMesh) {
    engine::GameObject* go = engine::GameObject::Create("body");
    // The bone is a child of the encoded object, so it travels in the same message as the
    // component that refers to it.
    engine::GameObject* bone = engine::GameObject::Create("bone", go->transform());
    auto* skinned = go->AddComponent<SkinnedMeshDrawer>();
    skinned->enabled = false;
    skinned->sharedMesh = std::make_shared<Mesh>();
    skinned->sharedMesh->vertices = {{0, 0, 0}, {1, 1, 0}};
    skinned->sharedMesh->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    skinned->sharedMesh->triangles = {0, 1, 1};
    // One weight per vertex. The second vertex is split evenly between bone indices 0 and 1, and
    // that index 1 is looked for after reading, since a default of 0 would prove nothing.
    skinned->sharedMesh->boneWeights = {BoneWeight::Make({1, 0, 0, 0}, {0, 0, 0, 0}),
                                        BoneWeight::Make({0.5f, 0.5f, 0, 0}, {0, 1, 0, 0})};
    skinned->sharedMesh->bindposes = {core::Matrix4x4::identity()};
    // Bones are kept as values that hold a transform, unlike the mesh and materials, which are
    // typed pointers.
    skinned->bones = {core::Value(bone->transform()->shared_from_this())};
    skinned->materials = {engine::Material::Create("Diffuse")};

    auto back = RoundTrip(Of(go)).AsObjectOf<engine::GameObject>();
    ASSERT_TRUE(back);
    auto* s = back->GetComponent<SkinnedMeshDrawer>();
    ASSERT_TRUE(s && s->sharedMesh);
    EXPECT_FALSE(s->enabled);
    EXPECT_EQ(s->sharedMesh->vertices, skinned->sharedMesh->vertices);
    EXPECT_EQ(s->sharedMesh->colors, skinned->sharedMesh->colors);
    EXPECT_EQ(s->sharedMesh->triangles, skinned->sharedMesh->triangles);
    ASSERT_EQ(s->sharedMesh->boneWeights.size(), 2u);
    EXPECT_EQ(s->sharedMesh->boneWeights[1].AsObjectOf<BoneWeight>()->boneIndex[1], 1);
    ASSERT_EQ(s->sharedMesh->bindposes.size(), 1u);
    ASSERT_EQ(s->materials.size(), 1u);
    EXPECT_EQ(s->materials[0]->shader(), "Diffuse");
    EXPECT_EQ(s->bones.size(), 1u);
}

TEST_F(SceneComponentCodecTest, FixedBodySizes) {
    Serializer s;
    engine::GameObject* go = engine::GameObject::Create("g");
    auto* holder = go->AddComponent<MeshHolder>();
    // Without a mesh the body is the single byte 1; with one it is 2, then the tag 0xFB and four
    // more bytes, six in all.
    EXPECT_EQ(SceneSerializer::EncodeMeshHolder(*holder, s), core::Bytes{1});
    holder->sharedMesh = std::make_shared<Mesh>();
    const core::Bytes withMesh = SceneSerializer::EncodeMeshHolder(*holder, s);
    ASSERT_EQ(withMesh.size(), 6u);
    EXPECT_EQ(withMesh[0], 2);
    EXPECT_EQ(withMesh[1], 0xFB);
    // The field-by-field test of the same record adds up to this: 24 floats before the solver
    // fields and 4 after them, five flag bytes, and four int32s.
    EXPECT_EQ(SceneSerializer::EncodePhysicsBody(*go->AddComponent<RigidBody3D>()).size(), 137u);
    auto* projector = go->AddComponent<Projector>();
    EXPECT_EQ(SceneSerializer::EncodeProjector(*projector, s).size(), 26u);
    // A material adds five bytes to the 26, the same growth as for the mesh above.
    projector->material = engine::Material::Create();
    EXPECT_EQ(SceneSerializer::EncodeProjector(*projector, s).size(), 31u);
}

TEST_F(SceneComponentCodecTest, AColliderRecordMustNameAColliderClass) {
    auto table = core::Table::Make();
    // The class exists but is no collider, so the record must be refused and not add a camera to
    // the object.
    table->Set("class", "Camera");
    Serializer s;
    core::Bytes body = s.EncodeHashtable(*table);
    engine::GameObject* go = engine::GameObject::Create("g");
    Serializer reader;
    size_t pos = 0;
    EXPECT_THROW(SceneSerializer::SetCollider(body, pos, *go, reader), DecodeError);
    table->Set("class", "SphereCollider");
    // Now the class is valid and the one thing wrong is a property it does not have, so this throw
    // must come from the property check.
    table->Set("noSuchProperty", 1);
    body = s.EncodeHashtable(*table);
    // The first attempt may have moved the position, and the new body has to be read from its
    // start.
    pos = 0;
    EXPECT_THROW(SceneSerializer::SetCollider(body, pos, *go, reader), DecodeError);
}

}  // namespace
}  // namespace Ostrel

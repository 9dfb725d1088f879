/*
 * Tells the component registry the names of the record classes and ties field names to C++
 * members, so that components can be created and filled by name. Colliders pass through a helper
 * that adds the fields of their common base before their own. A field without a Member line here
 * is not known to the registry through this code, even if the class declares it.
 */
#include "framework/serializer_codecs/SceneComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace Ostrel {

namespace {

// Registers C together with the two fields held by Collider3D, then returns the builder so that
// the caller can chain the fields of its own shape. The constraint makes use with a class outside
// Collider3D a compile error.
template <class C>
requires std::derived_from<C, Collider3D> core::ClassBuilder<C> Collider(std::string name) {
    auto builder = engine::ComponentRegistry::Register<C>(std::move(name));
    builder.Member("isTrigger", &C::isTrigger).Member("sharedMaterial", &C::sharedMaterial);
    return builder;
}

}  // namespace

// The strings are the names found in the data, while the pointers name the C++ members. A member
// can be renamed freely as long as its string stays the same.
void RegisterSceneComponents() {
    engine::ComponentRegistry::Register<MeshHolder>("MeshHolder")
        .Member("sharedMesh", &MeshHolder::sharedMesh);
    // The list of materials is not registered, only the two shadow flags.
    engine::ComponentRegistry::Register<MeshDrawer>("MeshDrawer")
        .Member("castShadows", &MeshDrawer::castShadows)
        .Member("receiveShadows", &MeshDrawer::receiveShadows);
    // Of the many fields of a rigid body, only these two are registered.
    engine::ComponentRegistry::Register<RigidBody3D>("RigidBody3D")
        .Member("mass", &RigidBody3D::mass)
        .Member("useGravity", &RigidBody3D::useGravity);
    engine::ComponentRegistry::Register<Projector>("Projector")
        .Member("fieldOfView", &Projector::fieldOfView);
    Collider<BoxCollider>("BoxCollider")
        .Member("center", &BoxCollider::center)
        .Member("size", &BoxCollider::size);
    Collider<SphereCollider>("SphereCollider")
        .Member("radius", &SphereCollider::radius)
        .Member("center", &SphereCollider::center);
    Collider<CapsuleCollider>("CapsuleCollider")
        .Member("radius", &CapsuleCollider::radius)
        .Member("height", &CapsuleCollider::height)
        .Member("direction", &CapsuleCollider::direction)
        .Member("center", &CapsuleCollider::center);
    Collider<MeshCollider>("MeshCollider")
        .Member("smoothSphereCollisions", &MeshCollider::smoothSphereCollisions)
        .Member("convex", &MeshCollider::convex)
        .Member("sharedMesh", &MeshCollider::sharedMesh);
    // The mesh, bones and materials are not registered here.
    engine::ComponentRegistry::Register<SkinnedMeshDrawer>("SkinnedMeshDrawer")
        .Member("enabled", &SkinnedMeshDrawer::enabled);
    engine::ComponentRegistry::Register<Terrain>("Terrain")
        .Member("castShadows", &Terrain::castShadows)
        .Member("lightmapIndex", &Terrain::lightmapIndex)
        .Member("basemapDistance", &Terrain::basemapDistance)
        .Member("heightmapMaximumLOD", &Terrain::heightmapMaximumLOD)
        .Member("heightmapPixelError", &Terrain::heightmapPixelError)
        .Member("detailObjectDensity", &Terrain::detailObjectDensity)
        .Member("detailObjectDistance", &Terrain::detailObjectDistance)
        .Member("treeMaximumFullLODCount", &Terrain::treeMaximumFullLODCount)
        .Member("treeCrossFadeLength", &Terrain::treeCrossFadeLength)
        .Member("treeBillboardDistance", &Terrain::treeBillboardDistance)
        .Member("treeDistance", &Terrain::treeDistance);
    // These are the sixteen settings; shape is left out, since it comes from the record's "class"
    // entry.
    engine::ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter")
        .Member("emit", &ParticleEmitter::emit)
        .Member("minSize", &ParticleEmitter::minSize)
        .Member("maxSize", &ParticleEmitter::maxSize)
        .Member("minEnergy", &ParticleEmitter::minEnergy)
        .Member("maxEnergy", &ParticleEmitter::maxEnergy)
        .Member("minEmission", &ParticleEmitter::minEmission)
        .Member("maxEmission", &ParticleEmitter::maxEmission)
        .Member("emitterVelocityScale", &ParticleEmitter::emitterVelocityScale)
        .Member("worldVelocity", &ParticleEmitter::worldVelocity)
        .Member("localVelocity", &ParticleEmitter::localVelocity)
        .Member("rndVelocity", &ParticleEmitter::rndVelocity)
        .Member("useWorldSpace", &ParticleEmitter::useWorldSpace)
        .Member("rndRotation", &ParticleEmitter::rndRotation)
        .Member("angularVelocity", &ParticleEmitter::angularVelocity)
        .Member("rndAngularVelocity", &ParticleEmitter::rndAngularVelocity)
        .Member("enabled", &ParticleEmitter::enabled);
}

}  // namespace Ostrel

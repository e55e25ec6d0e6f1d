// Copy rules of the platform's components used in the arcade's templates and copied objects.
#include "arcade/shared/copy_rules.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/templates.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/platform_effector2d.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace tessalo::arcade {

namespace {

using engine::CopyMap;
using engine::Templates;

// Tells the template system how to copy platform components, one rule per component type. Rules
// come in two forms: a function that goes through getters and setters, or a list of member
// pointers for plain public fields. The 2D colliders share this helper for offset, trigger flag
// and material, and each then adds its own shape. A property added to a component is not copied by
// these rules until it is named here.
void copyCollider(const physics2d::Collider2D& from, physics2d::Collider2D& to) {
  to.setOffset(from.offset());
  to.setTrigger(from.isTrigger());
  to.setMaterial(from.material());
}

}  // namespace

void addPlatformCopyRules() {
  // The static's initializer runs on the first call only, so the function can be called from
  // several places without registering the rules twice.
  static const bool added = [] {
    Templates::copies<physics2d::EdgeCollider2D>(
        [](const physics2d::EdgeCollider2D& from, physics2d::EdgeCollider2D& to, const CopyMap&) {
          copyCollider(from, to);
          to.setPoints(from.points());
        });
    Templates::copies<physics2d::BoxCollider2D>(
        [](const physics2d::BoxCollider2D& from, physics2d::BoxCollider2D& to, const CopyMap&) {
          copyCollider(from, to);
          to.setSize(from.size());
        });
    Templates::copies<physics2d::PlatformEffector2D>(&physics2d::PlatformEffector2D::surfaceArc);
    Templates::copies<render::SpriteRenderer>(
        [](const render::SpriteRenderer& from, render::SpriteRenderer& to, const CopyMap&) {
          to.setSprite(from.sprite());
          to.color = from.color;
          to.sortingLayer = from.sortingLayer;
          to.sortingOrder = from.sortingOrder;
          to.flipX = from.flipX;
          to.flipY = from.flipY;
          to.size = from.size;
          to.pivot = from.pivot;
        });
    // A copied mesh renderer shares its mesh and material with the original, as renderers do.
    Templates::copies<render::MeshRenderer>(&render::MeshRenderer::mesh, &render::MeshRenderer::material);
    // Spelled out in full because copyCollider takes 2D colliders only.
    Templates::copies<physics3d::BoxCollider>(
        [](const physics3d::BoxCollider& from, physics3d::BoxCollider& to, const CopyMap&) {
          to.setCenter(from.center());
          to.setTrigger(from.isTrigger());
          to.setSize(from.size());
        });
    // Only settings are listed; how far the original has played its clip is not among them.
    Templates::copies<audio::AudioSource>(&audio::AudioSource::clip, &audio::AudioSource::volume,
                                          &audio::AudioSource::pitch, &audio::AudioSource::loop,
                                          &audio::AudioSource::mute, &audio::AudioSource::playOnAwake,
                                          &audio::AudioSource::spatialBlend);
    return true;
  }();
  (void)added;
}

}  // namespace tessalo::arcade

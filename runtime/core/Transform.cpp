/*
 * Stores each pose relative to its parent and works out world values on demand by recursing up the
 * parent chain. World setters convert into the parent's space and go through the local setters,
 * which call Touch to advance the version and change counters. Watch marks are summed up the
 * ancestor chain, so moving an ancestor of a watched transform also enters the shared change log,
 * which TakeWatchedChanges empties for one runtime at a time.
 */
#include "runtime/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "runtime/core/SceneObject.h"

namespace rt {

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-12f) return glm::quat(1, 0, 0, 0);
  glm::vec3 z = forward / len;
  // With up = +y and z = +z this gives +x, and z cross x below gives +y back, so the matrix is a
  // proper rotation.
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // Looking straight along `up`: any perpendicular right axis will do.
    x = glm::cross(glm::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  // The cross product is shorter than 1 whenever up and forward are not perpendicular.
  x = glm::normalize(x);
  glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat YawRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  Touch();
}

glm::mat4 Transform::LocalMatrix() const {
  // Points are scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
  return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  // An object's own rotation and scale do not move its origin, so only the parent's matrix is
  // applied.
  return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1)) : localPosition_;
}

glm::quat Transform::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::LossyScale() const {
  // A per-axis product; the shear that a rotated child gets from an unevenly scaled parent is not
  // represented.
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 world) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(world, 1)) : world);
}

void Transform::SetRotation(glm::quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

void Transform::SetLookRotation(glm::vec3 forward, glm::vec3 up) {
  // LookRotation would answer identity for a zero vector, so the check here is what keeps the old
  // rotation. It compares squared length, so vectors shorter than 1e-6 count as zero.
  if (glm::dot(forward, forward) < 1e-12f) return;
  SetRotation(LookRotation(forward, up));
}

float Transform::Yaw() const {
  glm::vec3 f = Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

void Transform::SetYaw(float degrees) {
  // Replaces the whole world rotation, so any pitch and roll are lost.
  SetRotation(YawRotation(degrees));
}

void Transform::RotateAroundUp(float degrees) {
  SetLocalRotation(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

glm::vec3 Transform::LocalEulerAngles() const {
  float x, y, z;
  // The extraction order must match eulerAngleYXZ in SetLocalEulerAngles for angles to describe
  // the same rotation both ways.
  glm::extractEulerAngleYXZ(glm::mat4_cast(localRotation_), y, x, z);
  return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetLocalEulerAngles(glm::vec3 d) {
  glm::vec3 r = glm::radians(d);
  SetLocalRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Refusing itself or a descendant as parent keeps the chain free of cycles, which the upward
  // loops need to end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  SceneObject::NextGeneration();
  // The world pose has to be read while the old parent is still linked.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The old ancestors lose this subtree's marks and the new ones gain them, keeping each count
    // equal to the marks at and below it.
    for (Transform* t = parent_; t; t = t->parent_) t->watched_ -= watched_;
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    for (Transform* t = parent_; t; t = t->parent_) t->watched_ += watched_;
  }
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1);
    // World scale 2 under a parent scale of 4 becomes local 0.5. On an axis where the parent's
    // scale is 0, the world value is stored as it is.
    localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z);
  }
  // Needed even when the local values stay, because the new parent changes the world pose.
  Touch();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform::~Transform() {
  // The entry is blanked, not erased, since erasing would shift the slots other transforms
  // remember.
  if (logSlot_ != 0) changeLog_[logSlot_ - 1] = nullptr;
}

void Transform::Log() {
  changeLog_.push_back(this);
  logSlot_ = changeLog_.size();
}

void Transform::TakeWatchedChanges(const Runtime& owner, std::vector<const Transform*>& out) {
  std::size_t kept = 0;
  for (Transform* t : changeLog_) {
    if (!t) continue;
    if (&t->owner_.Owner() == &owner) {
      t->logSlot_ = 0;
      out.push_back(t);
    } else {
      // Compacts in place: kept never passes the read position, so no unread entry is overwritten.
      // After the increment kept is also the 1-based slot, so the first entry left behind gets
      // slot 1.
      changeLog_[kept++] = t;
      t->logSlot_ = kept;
    }
  }
  changeLog_.resize(kept);
}

void Transform::Watch(int delta) {
  for (Transform* t = this; t; t = t->parent_) t->watched_ += delta;
}

unsigned Transform::Version() const {
  unsigned v = version_;
  // The factor keeps own and ancestor changes from cancelling out: going from own 5, parent 3 to
  // own 6, parent 2 would sum to 8 both times without it. Unsigned wrap-around is harmless, as the
  // result is only good for comparing.
  for (const Transform* t = parent_; t; t = t->parent_) v += t->version_ * 2654435761u;
  return v;
}

}  // namespace rt

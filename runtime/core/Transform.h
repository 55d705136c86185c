#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

class Runtime;
class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The world has y up; an
// object's forward is its local +z, its right local +x (yaw turns forward from +z towards +x).
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  glm::quat LocalRotation() const { return localRotation_; }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat q);
  void SetLocalScale(glm::vec3 s);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(glm::vec3 world);
  void SetRotation(glm::quat world);
  void Translate(glm::vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  // Turns the object so that its forward points along `forward`, with `up` as near its up as possible.
  // A zero forward leaves the rotation unchanged.
  void SetLookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
  // Heading in degrees about the world's vertical axis (0 = facing +z, 90 = facing +x).
  float Yaw() const;
  void SetYaw(float degrees);
  // Turns about the object's own up axis by `degrees`.
  void RotateAroundUp(float degrees);
  // Local rotation as Euler angles in degrees (x pitch, y yaw, z roll), applied z, then x, then y.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1)); }
  glm::vec3 InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
  }

  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  // Re-parents (nullptr: to the root). keepWorld keeps the world position, rotation and scale as far
  // as possible; otherwise the local values stay and the world pose follows the new parent.
  void SetParent(Transform* parent, bool keepWorld = true);
  bool IsChildOf(const Transform& ancestor) const;
  // Bumped on every change of this transform or of any ancestor; lets others cache world poses.
  unsigned Version() const;
  // Bumped on every change of any transform: lets a cache of many poses skip its scan when nothing moved.
  static std::uint64_t ChangeCount() { return changeCount_; }
  // Marks this transform as one whose world pose a cache holds (delta +1), or takes the mark off (-1).
  void Watch(int delta);
  // Whether this transform or a descendant is watched.
  bool Watched() const { return watched_ > 0; }
  // Appends the transforms of `owner`'s objects that changed while watched (or while a descendant was)
  // since they were last taken, and forgets them; those of other runtimes wait for their own taker.
  static void TakeWatchedChanges(const Runtime& owner, std::vector<const Transform*>& out);
  // Bumped on every change of a watched transform or of an ancestor of one: a cache of watched poses
  // skips its scan while only the rest moves (animated limbs, health bars, the camera).
  static std::uint64_t WatchedChangeCount() { return watchedChangeCount_; }

 private:
  friend class SceneObject;
  void Touch() {
    ++version_;
    ++changeCount_;
    if (watched_ > 0) {
      ++watchedChangeCount_;
      if (logSlot_ == 0) Log();
    }
  }
  void Log();

  SceneObject& owner_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned version_ = 0;
  int watched_ = 0;          // marks on this transform and its descendants
  std::size_t logSlot_ = 0;  // 1 + the index in changeLog_; 0 while not in it
  static inline std::uint64_t changeCount_ = 0;
  static inline std::uint64_t watchedChangeCount_ = 0;
  static inline std::vector<Transform*> changeLog_;  // changed while watched; nullptr once destroyed
};

// Quaternion that looks along `forward` with `up`; identity for a zero forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
// Rotation about the world's vertical axis by `degrees`.
glm::quat YawRotation(float degrees);

}  // namespace rt

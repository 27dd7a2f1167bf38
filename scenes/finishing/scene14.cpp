#include "scenes/finishing/scene14.h"

#include "scenes/finishing/drag14.h"

namespace timberkin {
namespace {

constexpr StepFlag kBucketArmed = &GameManager::p1;  // stays set; the next scene sets it before it tests it
constexpr StepFlag kMayWin = &GameManager::p2;

constexpr Vec2 kBannerInView{0, 2.3};
constexpr Vec2 kBannerGone{8, 2.3};
constexpr Vec2 kBucketGone{-6.38, -2.579};
constexpr float kWinningLevel = 0.85;

// Things start on a line above the stage, and are forgotten well below it.
constexpr float kDropLeft = -1.92;
constexpr float kDropRight = 3.71;
constexpr float kDropHeight = 4.15;
constexpr float kOutOfSight = -5;
constexpr float kRestAfterDrop = 0.5;

constexpr int kToolPictures = 5;
constexpr int kFruitPictures = 4;

class VanishBelowStage : public Component {
    void onUpdate() override {
        if (object().position().y < kOutOfSight) object().destroy();
    }
};

}  // namespace

scene14::scene14() {
    addStep("step", &scene14::step);
    addStep("stepa", &scene14::stepa);
    addStep("step1", &scene14::step1);
    addStep("loadscene", &scene14::loadscene);
    addStep("next_btn", [this] { hopTo("scene13"); });
}

void scene14::onCreate() {
    flag(kMayWin) = false;
    tween("bar2", scaleTo({.x = 1, .y = 0}).over(0.0001).linear());
}

// Things fall from the first second on, while the banner explains them.
void scene14::onStart() {
    startRoutine(ObjM());
    startRoutine(ObjM2());
    after(0.11, "step");
}

// The banner springs in...
void scene14::step() {
    tween("txt", moveTo(kBannerInView).delayed(3).elastic().then("stepa"));
}

// ...and away.
void scene14::stepa() {
    tween("txt", moveTo(kBannerGone).elastic().then("step1"));
}

// The bucket is the player's.
void scene14::step1() {
    check = true;
    pulse("buck");
    arm<drag14>("buck", kBucketArmed);
    flag(kMayWin) = true;
}

void scene14::onUpdate() {
    SceneScript::onUpdate();
    if (check && flag(kMayWin) && find("bar2").scale().y > kWinningLevel) win();
}

// Nothing more is dropped. The bucket slips from the finger and settles where it is.
void scene14::win() {
    Object& bucket = find("buck");
    stopTweens("bar2");
    bucket.remove<drag14>();
    tween(bucket, scaleTo(1).linear().then("loadscene"));
    stopAllRoutines();
    bucket.get<BoxCollider>().setEnabled(false);
    play("greet1");
    put("pr2", bucket.position());
    emit("pr2");
    check = false;
}

// The bar is topped up, and the bucket carries its tools off.
void scene14::loadscene() {
    tween("bar2", scaleTo(1).over(0.11).linear());
    tween("buck", moveTo(kBucketGone).linear());
    find("bukf").remove<BoxCollider>();
    flag(kMayWin) = false;
    celebrateAndRevealNext();
}

// The rain of tools.
Routine scene14::ObjM() {
    while (true) {
        co_await aMoment();
        Temp = &dropCopyOf("item2", "tool", kToolPictures);
        Temp->setName(concat("MyTool", ++count));
        co_await waitSeconds(kRestAfterDrop);
    }
}

// The rain of fruit.
Routine scene14::ObjM2() {
    while (true) {
        co_await aMoment();
        Temp2 = &dropCopyOf("item1", "fruit", kFruitPictures);
        co_await waitSeconds(kRestAfterDrop);
    }
}

Wait scene14::aMoment() const {
    return waitSeconds(world().random().between(0.5, 1));
}

// The copy keeps the original's picture; the original then gets a new one for the copy after.
Object& scene14::dropCopyOf(Name original, Name pictureFamily, int pictures) const {
    Random& random = world().random();
    Object& copy = find(original).clone({random.between(kDropLeft, kDropRight), kDropHeight});
    copy.get<RigidBody>().gravity = true;
    copy.add<VanishBelowStage>();

    Sprite& look = sprite(original);
    look.setSpriteId(look.spriteIdByName(concat(pictureFamily, random.below(1, pictures + 1))));
    return copy;
}

}  // namespace timberkin

#include "scenes/Scenes.h"
#include "scenes/assembly/AssemblyDrag.h"
#include "scenes/assembly/AssemblyScene.h"

namespace timberkin {
namespace assembly {

// A member of the family is the two scripts and a plan.
template <Furniture kPiece>
struct DragFor : AssemblyDrag {
    static const Plan& plan() { return planFor(kPiece); }
    DragFor() : AssemblyDrag(plan()) {}
};

template <class DragClass>
struct SceneWith : AssemblyScene {
    SceneWith() : AssemblyScene(DragClass::plan()) {}
    void armRow(const Row& row) const override { arm<DragClass>(row.object, stepFlag(row.flag)); }
};

struct drag7 : DragFor<kChair> {};
struct drag6 : DragFor<kTable> {};
struct drag8 : DragFor<kSofa> {};
struct drag9 : DragFor<kBed> {};
struct drag10 : DragFor<kCabinet> {};

struct scene7 : SceneWith<drag7> {
    // The card game leaves p40 set, which here would say that "chair2nd" is placed already.
    void onCreate() override {
        game().p40 = false;
        AssemblyScene::onCreate();
    }
};
struct scene6 : SceneWith<drag6> {};
struct scene8 : SceneWith<drag8> {};
struct scene9 : SceneWith<drag9> {};
struct scene10 : SceneWith<drag10> {};

}  // namespace assembly

void addAssemblyScenes(Registry& registry) {
    using namespace assembly;
    registry.add<scene7, scene6, scene8, scene9, scene10>();
    registry.opens({"scene11"});
}

}  // namespace timberkin

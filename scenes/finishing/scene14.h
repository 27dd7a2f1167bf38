#pragma once

#include "scenes/common/SceneScript.h"

namespace timberkin {

// The bucket game: tools and fruit rain down, until enough tools are caught to fill the bar.
class scene14 : public SceneScript {
public:
    scene14();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void step();
    void stepa();
    void step1();
    void win();
    void loadscene();

    Routine ObjM();
    Routine ObjM2();
    Wait aMoment() const;
    Object& dropCopyOf(Name original, Name pictureFamily, int pictures) const;

    Ref<Object> Temp;    // the latest tool
    Ref<Object> Temp2;   // and the latest fruit
    int count = 0;       // tools dropped so far
    bool check = false;  // the game is on, and not won yet
};

}  // namespace timberkin

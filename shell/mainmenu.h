#pragma once

#include "shell/Screen.h"

namespace timberkin {

// The main menu: Play, Rate, the privacy panel, and the exit dialog on the back key.
class mainmenu : public Screen {
public:
    mainmenu();
    void configure(Settings& settings) override;

private:
    void onStart() override;
    void onUpdate() override;

    void step4();
    void loadscene();
    void rate_us();
    void Noo();
    void Yess();

    void setPrivacyPanelOpen(bool open);
    void setMenuEnabled(bool enabled);

    Ref<Object> Policy;
    Ref<Object> CloseBtns;
    bool check = false;  // the back key may open the exit dialog
};

}  // namespace timberkin

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/Persistent.h"

// Tiles that advertise other apps, with pictures and links fetched over HTTP.

namespace timberkin {

// One entry of the catalogue. A request that fails leaves it as it was.
struct Links {
    std::string name;
    std::string TextUrl;  // its body is the Link
    std::string statusUrl;
    std::string ImageUrl;
    std::optional<std::string> Link;  // unset is not the same as empty
    std::string shouldShow;           // the body of statusUrl; tiles show whatever it says
    std::shared_ptr<const Picture> CpTexture;
    bool pictureTried = false;  // the catalogue's request for it has ended, whatever it brought
};

// The catalogue. It fetches every entry's status, picture and link once, when it starts.
class cpManager : public Persistent<cpManager> {
public:
    std::vector<Links> _links;

    cpManager() { addStep("loadScene", &cpManager::loadScene); }
    void configure(Settings& settings) override;
    void loadScene(const std::string& sceneToLoad) { world().loadScene(sceneToLoad); }

private:
    void onStart() override;
    Routine GetShowStatus();
    Routine GetTexture();
    Routine GetText();
};

// One tile. It shows what the catalogue brings, and asks for nothing itself.
class LoadCp : public Component {
public:
    LoadCp() { addStep("OpenLink", &LoadCp::OpenLink); }
    void configure(Settings& settings) override;

    // The link comes from outside, so only a web or store address is opened.
    void OpenLink();

private:
    void onStart() override;
    Links* entry() const;
    Routine AwaitPicture();
    void showPicture();

    int CpID = 0;
    Ref<UiImage> YourRawImage;
    std::shared_ptr<const Picture> shown_;  // the entry may be given a newer one meanwhile
    std::optional<double> openedAt_;        // in the clock's real time
};

// Brings up a promotion panel.
class CrossPromotion : public Component {
public:
    CrossPromotion() { addStep("CallCrossPromoAd", &CrossPromotion::CallCrossPromoAd); }
    void configure(Settings& settings) override { settings.read("AdsArray", AdsArray); }
    void CallCrossPromoAd();

private:
    std::vector<Ref<Object>> AdsArray;
};

}  // namespace timberkin

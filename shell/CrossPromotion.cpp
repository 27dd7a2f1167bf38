#include "shell/CrossPromotion.h"

#include <algorithm>
#include <cctype>

#include "platform/services/Services.h"

namespace timberkin {
namespace {

// Far above any real catalogue, and what its entries hold: a server may send anything.
constexpr int kMostEntries = 100;
constexpr std::size_t kLongestText = std::size_t{64} << 10U;  // a status or a link

// The size that the menu's tiles are drawn at, and the most pixels that a fetched picture needs for it: as
// many as a shipped picture of that size has.
constexpr Vec2 kTileSize{1.2f, 1.2f};
constexpr Vec2 kTilePixels{192, 192};

// A tap opens the link; more taps straight after it, as a small child makes, don't open it again.
constexpr double kReopenAfterSeconds = 2;

// Both leave `field` alone if the request fails. A text too long to be a status or a link fails too.
template <class Text>
Routine fetchText(const World& world, const std::string& url, Text& field) {
    const auto request = services::Services::current().http.get(url, kLongestText);
    while (!request->done()) co_await nextFrame();
    if (const auto body = request->text()) {
        world.record(Event::log, *body);
        field = *body;
    }
}

Routine fetchPicture(const std::string& url, std::shared_ptr<const Picture>& field) {
    const auto request = services::Services::current().http.getPicture(url, kTileSize, kTilePixels);
    while (!request->done()) co_await nextFrame();
    if (auto picture = request->picture()) field = std::move(picture);
}

std::string trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kSpace);
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
}

// ASCII's, and those that follow it in Unicode, as UTF-8 writes them.
bool hasControlCharacter(const std::string& text) {
    unsigned char before = 0;
    for (const unsigned char byte : text) {
        if (byte < 0x20 || byte == 0x7f || (before == 0xc2 && byte < 0xa0)) return true;
        before = byte;
    }
    return false;
}

bool maySafelyOpen(const std::string& address) {
    const auto end = address.find("://");
    if (end == std::string::npos || end + 3 == address.size() || hasControlCharacter(address)) return false;
    std::string scheme = address.substr(0, end);
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return scheme == "http" || scheme == "https" || scheme == "market";
}

}  // namespace

void cpManager::configure(Settings& settings) {
    settings.each("_links", [this](Settings& fields) {
        if (std::ssize(_links) == kMostEntries)
            fields.fail(concat("a catalogue has at most ", kMostEntries, " entries"));
        Links& entry = _links.emplace_back();
        fields.read("name", entry.name);
        fields.read("TextUrl", entry.TextUrl);
        fields.read("statusUrl", entry.statusUrl);
        fields.read("ImageUrl", entry.ImageUrl);
        fields.read("Link", entry.Link);
        const Picture* preset = nullptr;
        fields.read("CpTexture", preset);
        if (preset) entry.CpTexture.reset(preset, [](const Picture*) {});  // the content keeps it
    });
}

void cpManager::onStart() {
    startRoutine(GetShowStatus());
    startRoutine(GetTexture());
    startRoutine(GetText());
}

Routine cpManager::GetShowStatus() {
    for (Links& entry : _links) co_await fetchText(world(), entry.statusUrl, entry.shouldShow);
}

Routine cpManager::GetTexture() {
    for (Links& entry : _links) {
        co_await fetchPicture(entry.ImageUrl, entry.CpTexture);
        entry.pictureTried = true;
    }
}

Routine cpManager::GetText() {
    for (Links& entry : _links) co_await fetchText(world(), entry.TextUrl, entry.Link);
}

void LoadCp::configure(Settings& settings) {
    settings.read("CpID", CpID);
    settings.require("YourRawImage", YourRawImage);
}

Links* LoadCp::entry() const {
    const bool listed = cpManager::instance && CpID >= 0 && CpID < std::ssize(cpManager::instance->_links);
    return listed ? &cpManager::instance->_links[CpID] : nullptr;
}

void LoadCp::onStart() {
    YourRawImage->setEnabled(false);
    if (!entry()) return;
    if (entry()->CpTexture) {
        showPicture();
    } else if (!entry()->pictureTried) {
        startRoutine(AwaitPicture());
    }
}

// The catalogue's request is the only one: a picture that a server refused, or that isn't one, is not asked
// for again, nor unpacked again.
Routine LoadCp::AwaitPicture() {
    while (!entry()->pictureTried) co_await nextFrame();
    if (entry()->CpTexture) showPicture();
}

void LoadCp::showPicture() {
    shown_ = entry()->CpTexture;
    YourRawImage->setPicture(shown_.get());
    YourRawImage->setEnabled(true);
    Object& tile = YourRawImage->object();
    tile.get<UiButton>().interactable = true;
    if (!tile.children().empty()) tile.children().front()->setActive(true);
}

void LoadCp::OpenLink() {
    if (!entry()) return;
    const std::optional<std::string>& link = entry()->Link;
    log("link is " + link.value_or(""));
    if (!link) return;
    if (const std::string address = trimmed(*link); maySafelyOpen(address)) {
        // Real time goes on counting while the game is in the background, behind the browser that the link
        // opened, so a child back from it after a while may open it again at once.
        const double now = world().clock().realTime;
        if (openedAt_ && now - *openedAt_ < kReopenAfterSeconds) return;
        openedAt_ = now;
        world().openUrl(address);
    } else {
        log("That link is not a web or store address, so it stays closed");
    }
}

void CrossPromotion::CallCrossPromoAd() {
    if (!AdsArray.empty() && AdsArray.front()) AdsArray.front()->setActive(true);
}

}  // namespace timberkin

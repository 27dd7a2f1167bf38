/*
 * Turns a line of text into an action on the game and a JSON answer. answer() empties answer_,
 * finds the first word in commands() and runs that entry with the words that are left. Commands
 * with something to tell fill answer_; the others leave it an empty object. The game and the
 * camera outlive the call, so each command acts on what earlier ones left behind.
 */
#include "tools/rehearse/Rehearsal.h"

#include <algorithm>

#include "tools/player/CarefulPlayer.h"
#include "tools/rehearse/Fields.h"

namespace timberkin {
namespace {

using Json = Rehearsal::Json;

// Without the noise that a float picks up on its way to a double.
double tidy(double number) {
    // Keeps six decimals: 0.1f arrives as 0.10000000149 and leaves as 0.1. Adding 0.0 turns the
    // negative zero that a tiny negative number rounds to into a plain 0.
    return std::round(number * 1e6) / 1e6 + 0.0;
}
Json tidy(Vec2 point) {
    return {tidy(point.x), tidy(point.y)};
}

// There is one overload for each pointer type in Field, and set() reaches the right one through
// std::visit. Each writes the field only after the word has been read and accepted, so a bad word
// leaves the old value.
void parse(Line& line, int& field) {
    field = line.number<int>();
}
void parse(Line& line, std::string& field) {
    field = line.word();
}
void parse(Line& line, bool& field) {
    const std::string word = line.word();
    const bool yes = word == "true" || word == "1";
    if (!yes && word != "false" && word != "0") throw std::invalid_argument("expected true or false");
    field = yes;
}

// A running collider takes precedence, with its box in world units. Failing that, a running image
// on an object with a button gives its box in screen points. The order is low x, low y, high x,
// high y; the answer is null if the object has neither.
Json touchBoxOf(const Object& object) {
    std::optional<Area> box;
    if (const auto* collider = object.find<BoxCollider>(); collider && collider->running()) {
        box = collider->touchBounds();
    } else if (const auto* image = object.find<UiImage>();
               image && image->running() && object.find<UiButton>()) {
        box = image->screenBounds();
    }
    return box ? Json{tidy(box->lowX), tidy(box->lowY), tidy(box->highX), tidy(box->highY)} : Json();
}

}  // namespace

// arguments is more than help text: answer() counts its words to limit how many a command may be
// given.
struct Rehearsal::Command {
    std::string name;
    std::string arguments;
    std::string help;
    std::function<void(Rehearsal&, Line&)> run;
};

const std::vector<Rehearsal::Command>& Rehearsal::commands() {
    using R = Rehearsal;
    static const std::vector<Command> kCommands{
        {"seed", "N", "restarts the random numbers",
         [](R& r, Line& l) { r.game_.seed(l.number<long long>()); }},
        {"set", "FIELD VALUE", "sets a field of the GameManager", &R::set},
        {"load", "SCENE", "loads a scene and runs its first frame", &R::load},
        {"wait", "SECONDS", "lets game time pass", &R::wait},
        {"press", "X Y [FINGER]", "puts a finger down at a world point; one frame",
         [](R& r, Line& l) {
             // The point is read in a statement of its own because the order in which a call's
             // arguments are evaluated is unspecified, and the finger might be taken from the
             // words first.
             const Vec2 point = l.point();
             r.game_.press(point, l.finger());
         }},
        {"move", "X Y [FINGER]", "moves it; one frame",
         [](R& r, Line& l) {
             const Vec2 point = l.point();
             r.game_.move(point, l.finger());
         }},
        {"release", "[FINGER]", "lifts it; one frame", [](R& r, Line& l) { r.game_.release(l.finger()); }},
        {"back", "", "the back key; one frame", [](R& r, Line&) { r.game_.back(); }},
        {"tap", "NAME", "taps an object", [](R& r, Line& l) { r.game_.tap(l.word()); }},
        {"grab", "NAME", "presses an object and holds it", [](R& r, Line& l) { r.game_.grab(l.word()); }},
        {"carry", "X Y", "brings the held object's pivot there",
         [](R& r, Line& l) { r.game_.carryTo(l.point()); }},
        {"play", "SECONDS|SCENE", "lets the careful player play for about that long, or until that scene",
         &R::play},
        {"state", "", "the scene, the time, the camera and the GameManager", &R::state},
        {"show", "NAME", "an object's place, sprite, components and touch box", &R::show},
        {"events", "", "all that has happened since the last time", &R::events},
        {"shot", "FILE.png", "saves the stage at 1280x800", &R::shot},
    };
    return kCommands;
}

std::string Rehearsal::usage() {
    std::string text =
        "Plays the game without a window, from the splash screen on. Reads one command a line on standard\n"
        "input and answers each with one line of JSON.\n\n";
    for (const Command& command : commands()) {
        std::string form = "  " + command.name + " " + command.arguments;
        // Pads the form so that the help texts line up. The longest forms, those of press and
        // play, take 20 characters; one of 24 or more would lose its end or its gap.
        form.resize(24, ' ');
        text += form + command.help + "\n";
    }
    return text;
}

Json Rehearsal::answer(const std::string& text) {
    answer_ = Json::object();
    try {
        Line line(text);
        // A blank line is no error and is answered with {}.
        if (line.empty()) return answer_;
        const std::string name = line.word();
        const auto command = std::ranges::find(commands(), name, &Command::name);
        if (command == commands().end()) throw std::invalid_argument("unknown command \"" + name + "\"");
        // Refuses extra words before anything is run: "press 1 2 0 5" leaves four words against
        // the three in "X Y [FINGER]". Too few words are noticed only when the command asks Line
        // for one that isn't there.
        if (line.size() > Line(command->arguments).size()) throw std::invalid_argument("too many arguments");
        command->run(*this, line);
    } catch (const ContentError&) {
        // Handlers are tried in order, so a ContentError goes on to the caller, while the other
        // standard exceptions become an answer and the next command can still be given.
        throw;
    } catch (const std::exception& error) {
        // Replaces whatever the command had already put into the answer. What it did to the game
        // stays done.
        answer_ = {{"error", error.what()}};
    }
    return answer_;
}

void Rehearsal::set(Line& line) {
    const std::string name = line.word();
    for (const auto& [fieldName, field] : gameFields()) {
        if (fieldName == name) return std::visit([&](auto* value) { parse(line, *value); }, field);
    }
    throw std::invalid_argument("unknown field \"" + name + "\"");
}

void Rehearsal::load(Line& line) {
    game_.load(line.word());
}

void Rehearsal::wait(Line& line) {
    const auto seconds = line.number<double>();
    if (seconds < 0) throw std::invalid_argument("time can't run backwards");
    game_.wait(seconds);
}

void Rehearsal::play(Line& line) {
    const std::string goal = line.word();
    // The first character decides: "2.5" is a time, "scene5" a scene. front() is valid because
    // Line yields no empty words.
    if (std::isdigit(static_cast<unsigned char>(goal.front()))) {
        // The empty name stands for no goal, so play runs until the time is up, and the false that
        // this returns isn't a failure. The limit is tested between moves, so the last one may run
        // past it.
        playUntil(game_, "", Line(goal).number<double>());
    } else if (!playUntil(game_, goal)) {
        // Reached when the default limit of playUntil runs out. The game stays in the scene it got
        // to.
        throw std::invalid_argument("got no further than \"" + game_.scene() + "\"");
    }
}

void Rehearsal::state(Line& /*line*/) {
    answer_ = {{"scene", game_.scene()},
               {"time", tidy(game_.world().clock().time())},
               {"camera", tidy(game_.world().cameraPosition())}};
    for (const auto& [name, field] : gameFields()) {
        answer_["game"][name] = std::visit([](const auto* value) { return Json(*value); }, field);
    }
}

void Rehearsal::show(Line& line) {
    const Object& object = game_.object(line.word());
    // Either may be null; the fields that depend on them are then null in the answer.
    const auto* sprite = object.find<Sprite>();
    const auto* drawable = object.find<Drawable>();
    Json components = Json::array();
    for (const Component* component : object.components()) {
        if (component->enabled()) components.push_back(component->className());
    }
    answer_ = {{"position", tidy(object.position())},
               {"local", tidy(object.localPosition())},
               {"scale", tidy(object.scale())},
               {"angle", tidy(object.angles().z)},
               {"alpha", sprite ? Json(tidy(sprite->colour.a)) : Json()},
               {"order", drawable ? Json(drawable->order) : Json()},
               {"sprite", sprite ? Json(sprite->spriteId()) : Json()},
               {"components", components},
               {"touch", touchBoxOf(object)},
               {"active", object.active()}};
    // Unlike the fields above, "playing" and "fill" are left out altogether if the object lacks
    // the component.
    if (const auto* sound = object.find<AudioSource>()) answer_["playing"] = sound->isPlaying();
    if (const auto* image = object.find<UiImage>()) answer_["fill"] = tidy(image->fillAmount);
}

void Rehearsal::events(Line& /*line*/) {
    // Set to an array first, so that with no events the answer holds [] and not null.
    Json& events = answer_["events"] = Json::array();
    for (const auto& [time, kind, name] : game_.recorder().takeAll()) {
        events.push_back({{"time", tidy(time)}, {"kind", nameOf(kind)}, {"name", name}});
    }
}

void Rehearsal::shot(Line& line) {
    const std::string path = line.word();
    // The camera is made at the first shot and kept for later ones, so a rehearsal without shots
    // doesn't set one up.
    if (!camera_) camera_.emplace(shippedContent());
    camera_->savePng(game_.world(), path);
}

}  // namespace timberkin

// Bakes one SVG drawing into the game's pictures: see "Pictures" in docs/content.md.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/content/Library.h"
#include "platform/content/Yaml.h"
#include "platform/engine/Settings.h"
#include "tools/bake/Canvas.h"

namespace bake {
namespace {

namespace fs = std::filesystem;
using engine::ContentError;
using engine::Settings;
using engine::Value;
using engine::Vec2;

// Lengths in the drawing's own coordinates that make one unit of the game.
constexpr float kDrawnPerUnit = 100;
using content::kBakedPerUnit;

// How one picture is taken from a drawing.
struct Export {
    // Rules to be added to the drawing, whereas the pivot is a point in the drawing's coordinates.
    std::string css;
    Vec2 pivot{0, 0};
    float scale = 1;
};

std::string readFile(const fs::path& path) {
    std::ifstream file(path);
    if (!file) throw ContentError({path}, "can't be read");
    return {std::istreambuf_iterator<char>(file), {}};
}

// Looks the program up in PATH and waits for it. True means that it started and ended with exit
// code 0; a signal or any other code gives false. The words are a copy of their own because
// posix_spawnp wants writable strings.
bool run(std::vector<std::string> words) {
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    return posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

// With a palette a picture is a third of the size and unpacks faster. pngquant gives it one if that can be
// done unseen, and leaves it alone if not.
void save(const Canvas& canvas, const std::string& base) {
    canvas.save(base);
    // The answer is ignored on purpose: if pngquant declines or can't be started, the PNG just
    // written stays in use.
    run({"pngquant", "--quality", "90-100", "--force", "--ext", ".png", base + ".png"});
}

class Drawing {
public:
    explicit Drawing(const fs::path& path) : path_(path), svg_(readFile(path)) {
        std::smatch match;
        // Commas become spaces, so "0,0,200,100" reads like "0 0 200 100". Without a viewBox the
        // matched text is empty, the numbers can't be read, and the error below covers that case
        // too.
        std::regex_search(svg_, match, std::regex(R"(viewBox=["']([^"']*))"));
        std::istringstream numbers(std::regex_replace(match.str(1), std::regex(","), " "));
        if (!(numbers >> corner_.x >> corner_.y >> size_.x >> size_.y) ||
            svg_.rfind("</svg>") == std::string::npos) {
            throw ContentError({path, 1}, "expected an <svg> element with a viewBox");
        }
    }

    // The CSS selector for a list of ids.
    std::string select(const Value& ids) const {
        std::string selector;
        for (const Value& id : Settings::listOf(ids)) {
            // CSS passes silently over a selector that matches nothing, so a misspelt id is caught
            // here, at its place in the list.
            if (svg_.find("id=\"" + id.text + '"') == std::string::npos) {
                id.fail("the drawing has no id \"" + id.text + '"');
            }
            selector += (selector.empty() ? "#" : ",#") + id.text;
        }
        return selector;
    }

    // Uses `base`.svg and `base`.png as scratch files.
    Canvas render(const Export& how, const std::string& base) const {
        const std::string styled = base + ".svg";
        const std::string png = base + ".png";
        // The style goes in last, where it wins over earlier rules of equal weight in the drawing.
        // The stream is a temporary that closes with this statement, so the file is complete
        // before rsvg-convert reads it.
        std::ofstream(styled) << std::string(svg_).insert(svg_.rfind("</svg>"),
                                                          "<style>" + how.css + "</style>");

        const float units = how.scale / kDrawnPerUnit;
        const auto pixels = [&](float drawn) {
            return std::to_string(std::lround(drawn * units * kBakedPerUnit));
        };
        const bool drawn =
            run({"rsvg-convert", "-w", pixels(size_.x), "-h", pixels(size_.y), "-o", png, styled});
        // Ahead of the check, so that the scratch file goes after a failure as well.
        fs::remove(styled);
        if (!drawn) throw ContentError({path_}, "rsvg-convert could not draw it");

        // SVG's y grows downwards and the game's upwards, hence the swapped signs. For a viewBox
        // of 0 0 200 100 with the pivot at (100, 100) and scale 1, `from` is (-1, -1) and `to` is
        // (1, 0), so the area spans x from -1 to 1 and y from 0 to 1.
        const Vec2 from = (corner_ - how.pivot) * units;
        const Vec2 to = from + size_ * units;
        return {png, {from.x, to.x, -to.y, -from.y}};
    }

private:
    fs::path path_;
    std::string svg_;
    Vec2 corner_{};
    Vec2 size_{};
};

Export readExport(const Value& entry, const Drawing& drawing, const Value* styles) {
    Export how;
    Settings settings(entry);
    if (const Value* only = settings.take("only")) {
        // Visibility is inherited, so the chosen elements keep their ancestors' transforms and styles.
        how.css += "svg{visibility:hidden} defs,clipPath,mask,pattern,marker," + drawing.select(*only) +
                   "{visibility:visible}";
    }
    if (const Value* without = settings.take("without"))
        how.css += drawing.select(*without) + "{display:none}";
    if (const Value* names = settings.take("style")) {
        for (const Value& name : Settings::listOf(*names)) {
            // `styles` is null when the list defines none; a name is then reported as unknown like
            // any other.
            const Value* style = styles ? styles->find(name.text) : nullptr;
            if (!style) name.fail("unknown style \"" + name.text + '"');
            how.css += style->text;
        }
    }
    settings.read("pivot", how.pivot);
    settings.read("scale", how.scale);
    // Has to follow the last take and read, since a key that nobody has asked for by now counts as
    // a mistake.
    settings.rejectUnknownKeys();
    return how;
}

void bakeExports(const Drawing& drawing, const fs::path& listPath, const fs::path& folder) {
    const Value list = content::parseYaml(readFile(listPath), listPath);
    Settings settings(list);
    const Value* styles = settings.take("styles");
    const Value* pictures = settings.take("pictures");
    settings.rejectUnknownKeys();
    // "styles" may be left out, but a list without "pictures" is an error.
    if (!pictures) settings.fail("\"pictures\" is missing");

    fs::create_directories(folder);
    for (const Value* entry : Settings(*pictures).untaken()) {
        const fs::path base = folder / entry->key;
        Canvas canvas = drawing.render(readExport(*entry, drawing, styles), base);
        // Asked before crop, which can't work on a blank picture, and reported at the entry whose
        // selection came out empty.
        if (canvas.blank()) entry->fail("\"" + entry->key + "\" draws nothing");
        canvas.crop();
        save(canvas, base);
    }
}

// Forgets what an earlier bake made, so that a renamed picture is missed at once and not on the next machine.
void removeBaked(const fs::path& svg, const fs::path& base) {
    fs::remove(base.string() + ".png");
    fs::remove(base.string() + ".pic");
    // A folder beside the drawing with the drawing's name, such as egg/ next to egg.svg, means
    // that the baked folder may hold other drawings' pictures. Then just the two files named after
    // this drawing are removed.
    const bool folderIsShared = fs::is_directory(fs::path(svg).replace_extension());
    if (folderIsShared || !fs::is_directory(base)) return;
    for (const fs::path& file : fs::directory_iterator(base)) {
        if (file.extension() == ".png" || file.extension() == ".pic") fs::remove(file);
    }
}

void bakeDrawing(const fs::path& svg, const fs::path& base) {
    // Read before anything is removed, so a drawing that can't be used leaves the earlier pictures
    // in place.
    const Drawing drawing(svg);
    removeBaked(svg, base);
    // With a list of the same name beside it, egg.yaml for egg.svg, the drawing becomes a folder
    // of cropped pictures. Without one it becomes a single picture that keeps its whole viewBox,
    // margins included.
    if (const fs::path list = fs::path(svg).replace_extension(".yaml"); fs::exists(list)) {
        bakeExports(drawing, list, base);
        return;
    }
    // Made absolute first because a bare name has an empty parent path.
    fs::create_directories(fs::absolute(base).parent_path());
    save(drawing.render({}, base), base);
}

}  // namespace
}  // namespace bake

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bake DRAWING.svg FOLDER/NAME\n";
        // 2 stands for a wrong call and 1 for a failed bake, so that a build script can stop on
        // either.
        return 2;
    }
    try {
        bake::bakeDrawing(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}

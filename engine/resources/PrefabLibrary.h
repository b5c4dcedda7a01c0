#pragma once

// The prefabs of a run, each read and parsed once. A screen that rebuilds its rows on every
// change (a market of goods, a leaderboard) instantiates the same prefabs hundreds of times
// in a game; each copy is built from the kept tree, every prefab it stands on already laid
// in, so a copy reads no file and parses no text. The library follows the resource roots:
// when they change, what it kept is dropped.

#include "engine/resources/XmlReader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Resources;

class PrefabLibrary {
public:
    // A prefab file as read: its tree, or why it does not read.
    struct Text {
        std::string sourceName; // the file, for messages
        std::optional<XmlElement> root;
        int errorLine = 0;
        std::string error; // what XmlReader said, when there is no root
    };
    // A prefab ready to build: every object standing on a prefab laid over it, or the
    // BuildError message saying why it cannot be.
    struct Tree {
        std::string sourceName;
        std::optional<XmlElement> root;
        std::string error;
    };

    explicit PrefabLibrary(Engine& engine);

    // The prefab resource `path` as read, or none where there is no such file or it
    // cannot be read.
    std::shared_ptr<const Text> Read(std::string_view path);
    // The prefab resource `path` ready to build, or none as for Read.
    std::shared_ptr<const Tree> Resolved(std::string_view path);

private:
    void FollowRoots();

    const Resources& resources;
    std::vector<std::filesystem::path> roots;
    std::map<std::string, std::shared_ptr<const Text>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<const Tree>, std::less<>> trees;
};

} // namespace engine

#pragma once

#include <array>
#include <string_view>

/// How the packs of tracks are named; the bake and the download planner must agree on it.
namespace TrackPacks {

/// Followed by the scene's name in lower case, without its leading "Track".
constexpr std::string_view scenePrefix = "scene.track";
/// Followed, in hexadecimal, by a mask of the scenes that need the pack.
constexpr std::string_view sharedPrefix = "trkdata.";

/// The scenes that are downloaded on demand, in the order of their mask bits.
constexpr std::array<std::string_view, 24> scenes = {
    "carnivalexpress", "carnivalexpress(night)", "clipfield",    "clipfield(night)",
    "stegosaurus",     "stegosaurus(night)",     "vistapincio",  "vistapincio(night)",
    "rhinofury",       "rhinofury(night)",       "escargot",     "escargot(night)",
    "superdownhill",   "superdownhill(night)",   "smellofdeath", "smellofdeath(night)",
    "octopus",         "octopus(night)",         "speedway",     "speedway(night)",
    "mobius",          "mobius(night)",          "ironfist",     "ironfist(night)"};

}  // namespace TrackPacks

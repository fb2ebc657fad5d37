#pragma once

/// The object layers of a race, which cameras and lights pick from.
namespace Layers {
inline constexpr int Road = 8;
inline constexpr int Field = 9;
inline constexpr int Fence = 10;
inline constexpr int Decal = 11;
inline constexpr int Car = 12;
inline constexpr int Cover = 13;
inline constexpr int MyCar = 14;
inline constexpr int Item = 15;
/// Seen only by the flare camera.
inline constexpr int Flare = 16;
}  // namespace Layers

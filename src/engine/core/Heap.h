#pragma once

/// The process's heap. Blocks of a mebibyte or more are mapped apart, so that their pages go back to the system as
/// soon as they are freed; what smaller blocks leave free within the heap goes back when asked for.
namespace Heap {

/// Hands the heap's free pages back to the system: once a scene change has let go of the last scene's assets, say.
void ReturnFreePages();

}  // namespace Heap

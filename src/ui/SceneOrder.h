#pragma once

/// The order key of the components that a scene holds one of, for the others in it to use: they are created and
/// ticked after the page manager and before the race's handles and cameras.
constexpr int sceneSingletonOrder = -200;

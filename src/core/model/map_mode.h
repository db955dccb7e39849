#pragma once

namespace dw {

// The kind of item the map works on; the values index per-mode tables.
enum class TMapMode { Sector = 0, Wall = 1, Vertex = 2, Object = 3 };

} // namespace dw

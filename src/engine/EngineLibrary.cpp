// Anchors the library so it links even before its folder has sources.
namespace { [[maybe_unused]] int g_anchor = 0; }

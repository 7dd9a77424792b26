#pragma once
// The one place that picks what stands behind each platform interface: the local ad network, the
// local game service with its screens and the local analytics services. A real platform client
// replaces one of them here and nowhere else.
namespace StandIns {

void Choose();

} // namespace StandIns

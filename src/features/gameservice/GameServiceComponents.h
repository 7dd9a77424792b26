#pragma once

namespace GameService {

void RegisterComponents();

} // namespace GameService

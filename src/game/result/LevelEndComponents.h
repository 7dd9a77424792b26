#pragma once
// Registers the components of a level's end (the clear banner, the result popup with its gauge and
// stars) and of the level list, and points the game's level-clear and level-list slots at them.
namespace LevelEnd {
void RegisterComponents();
// Points the level-clear and level-list slots at the banner and the list (part of RegisterComponents).
void LinkSlots();
}

// A small scene built in code that exercises the engine headless: objects whose components log
// their lifecycle, a routine, a delayed call and an additive scene load.
#pragma once

/// Registers the demo scenes ("Demo", "DemoExtras" which Demo loads additively, "DemoShapes", a
/// few primitive shapes to export, and "BrushRoom", a scene brush cut into a room with a window).
void registerDemoScenes();

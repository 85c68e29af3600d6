// A small scene built in code that exercises the engine headless: objects whose components log
// their lifecycle, a routine, a delayed call and an additive scene load.
#pragma once

/// Registers the demo scenes ("Demo", "DemoExtras" which Demo loads additively, and "DemoShapes",
/// a few primitive shapes to export).
void registerDemoScenes();

// A small scene built in code that exercises the engine headless: objects whose components log
// their lifecycle, a routine, a delayed call and an additive scene load.
#pragma once

/// Registers the demo scenes ("Demo", and "DemoExtras" which Demo loads additively).
void registerDemoScenes();

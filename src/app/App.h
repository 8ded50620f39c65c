#pragma once
// The zelvo-ball program: command line, then a windowed or headless run of the engine.
namespace zelvo::app {
int Main(int argc, char** argv);
}

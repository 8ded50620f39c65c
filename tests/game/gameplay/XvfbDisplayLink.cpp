// The render tests' private Xvfb, shared with this program (one source, built here too).
#include "engine/render/XvfbDisplay.cpp"

/*
 * Hands the command line to Main and returns its result as the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return zelvo::app::Main(argc, argv); }

// Kritzelhafen: registers the windows of every subsystem and starts with the start window.
#include "app/programmlauf.h"

int main(int argc, char** argv) { return Programmlauf(argc, argv); }

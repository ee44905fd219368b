/*
 * Hands the run to RunGame and returns its exit status.
 */
#include "shell/shell.h"

int main() { return RunGame(); }
END_OF_MAIN()

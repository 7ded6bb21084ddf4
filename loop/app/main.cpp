#include "antenna_dlg.h"

// Constructed during start-up, before main runs.
CAntennaApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }

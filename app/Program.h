#pragma once

// Runs Tavelo with the process's command line; returns the exit status.
int RunProgram(int argc, char** argv);

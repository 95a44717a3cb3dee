// The tables that the game ships, read by the tests as the client reads them, for the figures that a test holds the
// server's answers to.
#pragma once

/// Reads the shipped tables once, however many tests ask.
void LoadShippedTables();

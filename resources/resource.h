// Identifiers shared by the resource scripts and the code.
#pragma once

#define IDR_MAINFRAME 128

#define IDS_YES 101
#define IDS_NO 102

// The small images of the profile and site-survey lists: a strip of eleven
// 16x16 images drawn at run time (white is transparent).
#pragma once

#include <windows.h>
#include <commctrl.h>

enum ProfileImage {
    IMG_ADHOC = 0,        // a station card
    IMG_INFRA = 1,        // an access point
    IMG_AUTO = 2,         // the letter "a"
    IMG_BAND_B = 3,       // the letter "b"
    IMG_BAND_G = 4,       // the letter "g"
    IMG_SECURED = 5,      // a key
    IMG_CONNECTED = 6,    // a blue arrow
    IMG_ACTIVE = 7,       // a grey arrow
    IMG_WPS = 8,          // two arrows in a circle
    IMG_BAND_N = 9,       // the letter "n"
    IMG_PADLOCK = 10,     // a padlock
    IMG_COUNT = 11,
    IMG_NONE = I_IMAGENONE,  // a cell without image
};

// A new image list holding the strip; the caller destroys it.
HIMAGELIST MakeProfileImages();

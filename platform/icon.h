// Icon resources: a handle names the resource ID; the platform layer loads the images.
#pragma once

struct IconResource {
    int id;
};
using HICON = const IconResource*;

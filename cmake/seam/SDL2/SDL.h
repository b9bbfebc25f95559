// Only the platform layer (src/platform) talks to SDL. The game, the screens and the start-up
// reach sound through the layer's wave mixer (platform/wavemix.h).
#error "SDL headers are for src/platform only: use the platform layer's headers instead"

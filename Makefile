# Valdrun: the user commands are `make play`, `make test` and `make bench`.
.PHONY: play test bench soak pictures deps build build-asan test-release test-asan clean

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
export SDL_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR ?= 0

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The window needs the game alone: no test, fuzz or benchmark target is built for it.
play: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target valdrun -j $(JOBS)
	./build/release/src/app/valdrun

# The whole suite twice: the optimised build, then the sanitizer build.
test: build build-asan
	@scripts/run-tests release
	@scripts/run-tests asan

bench: build
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# An hour of play (108,000 frames) under seeded random input, in the sanitizer build.
soak: build-asan
	@tools/soak/soak --binary build/asan/src/app/valdrun --frames 108000 --seed 1

# The main screens, drawn headless from scripted presses into docs/ (run by hand).
pictures: build
	@tools/make-pictures

clean:
	rm -rf build

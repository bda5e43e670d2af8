# The two commands a new machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
ARGS ?=

.PHONY: play test bench deps release debug clean

deps:
	@scripts/install-deps

$(RELEASE)/CMakeCache.txt:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DSCRAP_TESTS=OFF > /dev/null

$(DEBUG)/CMakeCache.txt:
	cmake -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DSCRAP_SANITIZE=ON -DSCRAP_BENCH=OFF > /dev/null

release: deps $(RELEASE)/CMakeCache.txt
	cmake --build $(RELEASE) -j $(JOBS)

debug: deps $(DEBUG)/CMakeCache.txt
	cmake --build $(DEBUG) -j $(JOBS)

play: release
	scripts/play $(RELEASE)/app/scrapworks $(ARGS)

test: debug
	cd $(DEBUG) && ctest --output-on-failure -j $(JOBS)

bench: release
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build

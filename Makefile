# The two commands a new machine needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug
ARGS ?=

.PHONY: play test bench fuzz soak deps release debug clean models screenshots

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
	@for b in $(RELEASE)/bench/bench_*; do echo "== $$b"; \
		case "$$b:$${DISPLAY:-}" in \
		*bench_render:) xvfb-run -a -s "-screen 0 1600x1200x24" env MESA_GL_VERSION_OVERRIDE=3.3 $$b ;; \
		*) $$b ;; \
		esac; done

# The fixed set of views (a new game, the first sale, an upgrade panel, the late game,
# the overview, the loading screen, the pause and time-away panels, each demo scene) and
# one contact sheet of them, in build/screenshots.
screenshots: release
	scripts/screenshots build/screenshots

# Two hours of game time of the busy factory (SOAK_SECONDS to change), invariants
# checked every game second; `make test` runs a few minutes of it.
SOAK_SECONDS ?= 7200
soak: debug
	SCRAP_SOAK_SECONDS=$(SOAK_SECONDS) $(DEBUG)/tests/test_soak

# Each libFuzzer target for FUZZ_SECONDS (default 60), starting from its seeds in
# fuzz/corpus/<target>; the inputs it grows are kept in build/fuzz/corpus. A crash stops
# with the input saved in build/fuzz/findings: turn it into a test.
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DSCRAP_FUZZ=ON -DSCRAP_TESTS=OFF -DSCRAP_BENCH=OFF > /dev/null
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_tuning fuzz_records fuzz_save_file
	@for t in tuning records save_file; do \
		seeds=fuzz/corpus/$$(echo $$t | tr -d _); grown=$(FUZZ)/corpus/$$t; \
		mkdir -p $$grown $(FUZZ)/findings; \
		echo "== fuzz_$$t for $(FUZZ_SECONDS) s from $$seeds"; \
		$(FUZZ)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
			-artifact_prefix=$(FUZZ)/findings/fuzz_$$t- $$grown $$seeds || exit 1; \
	done

# Remakes every model in assets/models from its script in assets/models/src (Blender,
# headless; scripts/install-deps --models installs it). The made files are committed, so
# nothing else needs Blender. PREVIEW=DIR also renders a small picture of each model there.
MODELS := assets/models
models:
	@scripts/install-deps --models
	@for s in $(MODELS)/src/*.py; do \
		case $$s in */kit.py) continue ;; esac; \
		log=$$(mktemp); \
		if blender -b --factory-startup --python-exit-code 1 --python $$s -- $(MODELS) $(if $(PREVIEW),--preview $(abspath $(PREVIEW))) >$$log 2>&1; \
		then grep '^made ' $$log; rm -f $$log; \
		else tail -n 30 $$log; echo "make models: $$s failed (log $$log)"; exit 1; fi; \
	done

clean:
	rm -rf build

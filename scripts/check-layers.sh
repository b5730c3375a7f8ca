#!/usr/bin/env bash
# Includes point down only: nothing outside src/app/ includes from app/, and
# src/framework/ includes nothing from the subsystem folders above it.
# Prints every include that breaks this and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

violations=$(
  {
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/' --include='*.h' --include='*.cpp' . |
      grep -v '^\./app/' || true
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' --include='*.h' --include='*.cpp' framework |
      grep -vE '#[[:space:]]*include[[:space:]]*"framework/' || true
  }
)
if [[ -n "$violations" ]]; then
  echo "Includes that point up a layer (see docs/ARCHITECTURE.md):"
  echo "$violations"
  exit 1
fi
echo "Layers: every include points down"

#!/usr/bin/env python3
"""Fails when an engine folder includes a folder above it (the order in docs/ARCHITECTURE.md,
"Layers") or anything of the game or the program. Run from the repository root."""
import re,os,sys
# Low to high; a folder may include its own and those before it.
order=['math','core','scene','device','prefs','audio','physics','display','input','ui','render','anim','tween','video','sdk']
rank={n:i for i,n in enumerate(order)}
bad=0
for dp,dn,fn in os.walk('src/engine'):
    for f in fn:
        p=os.path.join(dp,f); folder=p.split('/')[2]
        if folder not in rank: print('unknown folder',folder); bad=1; continue
        for i,l in enumerate(open(p),1):
            m=re.match(r'\s*#\s*include\s+"(engine|game|app)/([a-z]+)?',l)
            if not m: continue
            if m.group(1)!='engine': print(f'{p}:{i}: the engine includes {m.group(1)}/'); bad=1; continue
            t=m.group(2)
            if t not in rank: print(f'{p}:{i}: unknown folder {t}'); bad=1; continue
            if rank[t]>rank[folder]: print(f'{p}:{i}: {folder} includes {t}, which is above it'); bad=1
sys.exit(bad)

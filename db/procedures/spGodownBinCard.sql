-- Bin card of every godown and item: each movement with its party, its flow kind and the balance after it
-- (counted over every movement of that godown and item, so it is the stock the godown held then). With a
-- from date (:fromdate, yyyymmdd) each godown and item that ever moved also gets a line dated that day with
-- the balance brought forward, so the card opens with its opening stock and an item that did not move in
-- the period still shows the stock it holds.
-- A balance is the card's stock at the last month-end before the line's month (one row of the month-end
-- table) plus the movements of that month up to the line (same day: by MovementID), read through the
-- (godown, item, date) index; the balance brought forward is taken the same way before the from date. So a
-- card of one period costs that period and at most a month of its own lines, however long the history.
-- The godowns and items that ever moved are those the bin stock table holds (one row per bin of each; its
-- rows are only ever written by the movement trigger and movements are never deleted).
SELECT 1 AS LineKind, m.MovementID, m.GodownID, g.GodownName, m.ItemID, i.ItemCode || ' ' || i.ItemDescription AS ItemName,
       m.MovementDate AS GDate,
       m.MovementType,
       CASE m.MovementType WHEN 'OPN' THEN 'Opening stock' WHEN 'RCV' THEN 'Receipt' WHEN 'TIN' THEN 'Transfer in'
            WHEN 'TOU' THEN 'Transfer out' WHEN 'ISS' THEN 'Issue' WHEN 'SAL' THEN 'Sale' WHEN 'RET' THEN 'Return'
            ELSE 'Adjustment' END AS Particulars,
       m.DocNo, coalesce(v.VendorName, c.CustomerName, '') AS Party, m.QtyIn, m.QtyOut,
       m.QtyIn - m.QtyOut AS NetQty,
       coalesce((SELECT e.Stock FROM MOStockMonthEnd e
                 WHERE e.ItemID = m.ItemID AND e.Kind = 'G' AND e.PlaceID = m.GodownID
                   AND e.Month < substr(m.MovementDate, 1, 7)
                 ORDER BY e.Month DESC LIMIT 1), 0)
       + (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
          WHERE x.GodownID = m.GodownID AND x.ItemID = m.ItemID
            AND x.MovementDate >= substr(m.MovementDate, 1, 7) || '-01' AND x.MovementDate <= m.MovementDate
            AND (x.MovementDate < m.MovementDate OR x.MovementID <= m.MovementID)) AS Balance,
       m.UnitCost, (m.QtyIn - m.QtyOut) * m.UnitCost AS Value,
       CASE WHEN m.MovementType IN ('OPN', 'RCV') THEN m.QtyIn ELSE 0 END AS QtyPurchased,
       CASE WHEN m.MovementType = 'SAL' THEN m.QtyOut ELSE 0 END AS QtySold,
       CASE WHEN m.MovementType = 'RET' THEN m.QtyIn ELSE 0 END AS QtyReturned,
       CASE WHEN m.MovementType IN ('TIN', 'TOU') THEN m.QtyIn - m.QtyOut ELSE 0 END AS QtyTransferred,
       CASE WHEN m.MovementType IN ('ISS', 'ADJ') THEN m.QtyIn - m.QtyOut ELSE 0 END AS QtyAdjusted,
       g.DepartmentID, m.CompanyID
FROM aStockMovement m
JOIN aGodown g ON g.GodownID = m.GodownID
JOIN aItem i ON i.ItemID = m.ItemID
LEFT JOIN aVendorMaster v ON v.VendorID = m.VendorID
LEFT JOIN aCustomerMaster c ON c.CustomerID = m.CustomerID
WHERE m.GodownID IS NOT NULL
UNION ALL
SELECT 0, NULL, p.GodownID, g.GodownName, p.ItemID, i.ItemCode || ' ' || i.ItemDescription, p.FromDay, 'B/F',
       'Balance brought forward', NULL, '', 0, 0, p.Opening, p.Opening, NULL, p.OpeningValue, 0, 0, 0, 0, 0,
       g.DepartmentID, g.CompanyID
FROM (SELECT k.GodownID, k.ItemID, k.FromDay,
             coalesce((SELECT e.Stock FROM MOStockMonthEnd e
                       WHERE e.ItemID = k.ItemID AND e.Kind = 'G' AND e.PlaceID = k.GodownID
                         AND e.Month < substr(k.FromDay, 1, 7)
                       ORDER BY e.Month DESC LIMIT 1), 0)
             + coalesce((SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                         WHERE x.GodownID = k.GodownID AND x.ItemID = k.ItemID
                           AND x.MovementDate >= substr(k.FromDay, 1, 7) || '-01' AND x.MovementDate < k.FromDay), 0)
                 AS Opening,
             coalesce((SELECT e.Value FROM MOStockMonthEnd e
                       WHERE e.ItemID = k.ItemID AND e.Kind = 'G' AND e.PlaceID = k.GodownID
                         AND e.Month < substr(k.FromDay, 1, 7)
                       ORDER BY e.Month DESC LIMIT 1), 0)
             + coalesce((SELECT sum((x.QtyIn - x.QtyOut) * x.UnitCost) FROM aStockMovement x
                         WHERE x.GodownID = k.GodownID AND x.ItemID = k.ItemID
                           AND x.MovementDate >= substr(k.FromDay, 1, 7) || '-01' AND x.MovementDate < k.FromDay), 0)
                 AS OpeningValue
      FROM (SELECT DISTINCT st.GodownID AS GodownID, st.ItemID,
                   substr(:fromdate, 1, 4) || '-' || substr(:fromdate, 5, 2) || '-' || substr(:fromdate, 7, 2) AS FromDay
            FROM MOiGodownBinStock st WHERE CAST(:fromdate AS TEXT) IS NOT NULL) k) p
JOIN aGodown g ON g.GodownID = p.GodownID
JOIN aItem i ON i.ItemID = p.ItemID

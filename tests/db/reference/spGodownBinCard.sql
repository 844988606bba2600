-- Bin card of every godown and item: each movement with its party, its flow kind and the balance after it
-- (counted over every movement of that godown and item, so it is the stock the godown held then). With a
-- from date (:fromdate, yyyymmdd) each godown and item that ever moved also gets a line dated that day with
-- the balance brought forward, so the card opens with its opening stock and an item that did not move in
-- the period still shows the stock it holds.
SELECT 1 AS LineKind, mv.MovementID, mv.GodownID, g.GodownName, mv.ItemID, i.ItemCode || ' ' || i.ItemDescription AS ItemName,
       mv.MovementDate AS GDate,
       mv.MovementType,
       CASE mv.MovementType WHEN 'OPN' THEN 'Opening stock' WHEN 'RCV' THEN 'Receipt' WHEN 'TIN' THEN 'Transfer in'
            WHEN 'TOU' THEN 'Transfer out' WHEN 'ISS' THEN 'Issue' WHEN 'SAL' THEN 'Sale' WHEN 'RET' THEN 'Return'
            ELSE 'Adjustment' END AS Particulars,
       mv.DocNo, coalesce(v.VendorName, c.CustomerName, '') AS Party, mv.QtyIn, mv.QtyOut,
       mv.QtyIn - mv.QtyOut AS NetQty, mv.Balance, mv.UnitCost, (mv.QtyIn - mv.QtyOut) * mv.UnitCost AS Value,
       CASE WHEN mv.MovementType IN ('OPN', 'RCV') THEN mv.QtyIn ELSE 0 END AS QtyPurchased,
       CASE WHEN mv.MovementType = 'SAL' THEN mv.QtyOut ELSE 0 END AS QtySold,
       CASE WHEN mv.MovementType = 'RET' THEN mv.QtyIn ELSE 0 END AS QtyReturned,
       CASE WHEN mv.MovementType IN ('TIN', 'TOU') THEN mv.QtyIn - mv.QtyOut ELSE 0 END AS QtyTransferred,
       CASE WHEN mv.MovementType IN ('ISS', 'ADJ') THEN mv.QtyIn - mv.QtyOut ELSE 0 END AS QtyAdjusted,
       g.DepartmentID, mv.CompanyID
FROM (SELECT m.*, sum(m.QtyIn - m.QtyOut) OVER (PARTITION BY m.GodownID, m.ItemID
                                                ORDER BY m.MovementDate, m.MovementID) AS Balance
      FROM aStockMovement m WHERE m.GodownID IS NOT NULL) mv
JOIN aGodown g ON g.GodownID = mv.GodownID
JOIN aItem i ON i.ItemID = mv.ItemID
LEFT JOIN aVendorMaster v ON v.VendorID = mv.VendorID
LEFT JOIN aCustomerMaster c ON c.CustomerID = mv.CustomerID
UNION ALL
SELECT 0, NULL, m.GodownID, g.GodownName, m.ItemID, i.ItemCode || ' ' || i.ItemDescription,
       substr(:fromdate, 1, 4) || '-' || substr(:fromdate, 5, 2) || '-' || substr(:fromdate, 7, 2), 'B/F',
       'Balance brought forward', NULL, '', 0, 0, ob.Opening, ob.Opening, NULL, ob.OpeningValue, 0, 0, 0, 0, 0,
       g.DepartmentID, g.CompanyID
FROM (SELECT GodownID, ItemID FROM aStockMovement WHERE GodownID IS NOT NULL AND :fromdate IS NOT NULL
      GROUP BY GodownID, ItemID) m
JOIN aGodown g ON g.GodownID = m.GodownID
JOIN aItem i ON i.ItemID = m.ItemID
JOIN (SELECT GodownID, ItemID,
             coalesce(sum(CASE WHEN MovementDate < substr(:fromdate, 1, 4) || '-' || substr(:fromdate, 5, 2) || '-'
                                                   || substr(:fromdate, 7, 2) THEN QtyIn - QtyOut END), 0) AS Opening,
             coalesce(sum(CASE WHEN MovementDate < substr(:fromdate, 1, 4) || '-' || substr(:fromdate, 5, 2) || '-'
                                                   || substr(:fromdate, 7, 2)
                               THEN (QtyIn - QtyOut) * UnitCost END), 0) AS OpeningValue
      FROM aStockMovement WHERE GodownID IS NOT NULL GROUP BY GodownID, ItemID) ob
  ON ob.GodownID = m.GodownID AND ob.ItemID = m.ItemID
